#pragma once

#include <string>

namespace assetgen {

// The built-in privacy policy shown by the consent popup until the policy server
// sends a newer one.
class PrivacyText {
public:
    static std::string text();
};

}  // namespace assetgen
