#pragma once
// The scene's main camera for the toolkit's camera and picking helpers.
#include <string_view>

namespace eng {
class Camera;
}

namespace Larkspur {

// The main camera, or nullptr with one error line naming the operation that needed it
// (a scene without a camera is set up wrongly; the helpers then do nothing).
eng::Camera* MainCameraFor(std::string_view operation);

}  // namespace Larkspur
