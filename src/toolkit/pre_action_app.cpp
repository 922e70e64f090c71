/*
 * Forwards application, particle and destruction requests to the device and the engine.
 */
#include "engine/object.h"
#include "engine/particles.h"
#include "platform/device.h"
#include "toolkit/pre_action.h"

namespace Larkspur {

void PreAction::Quit() { Device::current().quit(); }

void PreAction::PlayParticlesAt(eng::ParticleSystem& particles, eng::Vec3 pos) {
  // Moves the whole object that carries the particles, and it stays there afterwards.
  particles.gameObject().setPosition(pos);
  particles.Play();
}

// Any kind of connection counts; no server is contacted.
bool PreAction::CheckNetWork() { return Device::current().internetReachability() != NetworkReachability::NotReachable; }

void PreAction::DestoryItem(eng::GameObject* obj) { eng::Destroy(obj); }

}  // namespace Larkspur
