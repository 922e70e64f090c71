/*
 * Puts the delivery component on a new object and keeps no reference.
 */
#include "scenes/delivery_setup.h"

#include "engine/object.h"
#include "kitchen/delivery_scene.h"

namespace scenes {

void setupDelivery() { eng::GameObject::Create("DeliveryScene")->AddComponent<DeliveryScene>(); }

}  // namespace scenes
