#include "engine/finished.h"

#include <memory>

namespace eng::detail {
namespace {

unsigned long g_nextToken = 0;

// Lives in the tween's completion callback: it resumes the sequence when the tween completes
// and ends it when the tween goes without completing.
class Resumer {
 public:
  Resumer(const void* id, unsigned long token) : id_(id), token_(token) {}
  Resumer(const Resumer&) = delete;
  Resumer& operator=(const Resumer&) = delete;
  ~Resumer() {
    if (!fired_ && Engine::exists()) Engine::current().endSignalled(id_, token_);
  }
  void fire() {
    fired_ = true;
    if (Engine::exists()) Engine::current().resumeSignalled(id_, token_);
  }

 private:
  const void* id_;
  unsigned long token_;
  bool fired_ = false;
};

}  // namespace

void TweenAwaiter::await_suspend(Sequence::Handle handle) {
  const unsigned long token = ++g_nextToken;
  handle.promise().wait = {WaitKind::Signal, 0, token};
  auto resumer = std::make_shared<Resumer>(handle.address(), token);
  tween_->OnComplete([resumer] { resumer->fire(); });
}

}  // namespace eng::detail
