#pragma once
// Settings of the game that more than one scene shares.
#include <string_view>

namespace scenes::settings {

// The privacy-policy page (the path is fixed; the site is the studio's).
inline constexpr std::string_view kPrivacyUrl = "https://littlefoodstall.example/privacy-policy.html";
// The store's package identifier, for the rating page.
inline constexpr std::string_view kPackageName = "com.larkspur.littlefoodstall";

}  // namespace scenes::settings
