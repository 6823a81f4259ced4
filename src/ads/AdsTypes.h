#pragma once

namespace hf {

// Registers the advertising components and their wired methods.
void RegisterAdsTypes();

} // namespace hf
