#pragma once
// The main menu's own piece: the privacy popup, its click sound, and the storage permission
// requests at start.
#include <string>

#include "engine/audio.h"
#include "engine/object.h"

class MainMenu : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Privacy_POpUp;  // a darkening image with the panel as its first child
  std::string NormalSoundClip;
  eng::Ref<eng::AudioSource> NormalSound;
  std::string PrivacyURL;

  void Awake() override;
  void Start() override;

  void OpenPrivacy();
  void AcceptUs();
  void VisitUs();
  void RateUS();

  static constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";

 private:
  void click();
};
