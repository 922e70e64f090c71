#pragma once
// The delivery scene's timing component: 6.2 s after entry the eating scene loads.
namespace scenes {

void setupDelivery();

}  // namespace scenes
