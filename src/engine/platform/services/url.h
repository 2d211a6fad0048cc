// Opening links in the user's browser, mail program or store.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Takes only "http", "https", "mailto" and "market" URLs. Logs a warning and returns false if it was not opened.
bool OpenUrl(const std::string& url);

/// `text` with everything but letters, digits and "-._~" written as "%XX", for use inside a URL.
std::string EscapeForUrl(std::string_view text);

}  // namespace Engine
