#include "engine/platform/services/url.h"

#include "engine/core/log.h"
#include "engine/platform/internal/requests.h"

namespace Engine {
namespace {

bool IsAllowed(std::string url) {
    constexpr std::string_view schemes[] = {"http://", "https://", "mailto:", "market://"};
    std::ranges::transform(url, url.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return std::ranges::none_of(url, [](unsigned char letter) { return std::iscntrl(letter); }) &&
           std::ranges::any_of(schemes, [&](std::string_view scheme) { return url.starts_with(scheme); });
}

}  // namespace

bool OpenUrl(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("refused to open \"{}\": it is not a web, mail or store link", url);
        return false;
    }
    const auto& open = Platform::CurrentSettings().openUrl;
    if (Platform::FaultOf(Platform::Service::Url).fails || !open || !open(url)) {
        Log::Warning("could not open \"{}\"", url);
        return false;
    }
    return true;
}

std::string EscapeForUrl(std::string_view text) {
    std::string escaped;
    for (const unsigned char byte : text) {
        const bool isPlain = (byte < 128 && std::isalnum(byte)) || std::string_view("-._~").find(byte) != text.npos;
        escaped += isPlain ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

}  // namespace Engine
