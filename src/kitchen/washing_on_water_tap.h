#pragma once
// The water tap of the washing scene: one tap runs the water into the basin and then hands the
// scene over to the washing handle.
#include "engine/object.h"
#include "engine/sequence.h"

class OnWaterTap : public eng::Component {
 public:
  eng::Ref<eng::GameObject> WatertappLayer;  // the stream, scaled vertically 0..1
  eng::Ref<eng::GameObject> WaterLayer;      // the water in the basin
  eng::Ref<eng::GameObject> Handles;         // the tap's lever
  eng::Ref<eng::GameObject> RotatorObject;   // the washing handle
  eng::Ref<eng::GameObject> TapObjcet;       // the hint at the tap

  void Start() override;
  void OnPointerDown(const eng::PointerEvent& event) override;

 private:
  eng::Sequence fillBasin();
  void basinFull();
};
