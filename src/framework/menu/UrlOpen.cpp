/*
 * Passes an address to the current browser, or logs a warning without the address when there is
 * none.
 */
#include "framework/menu/UrlOpen.h"

#include "engine/core/Log.h"
#include "engine/platform/WebBrowser.h"

namespace hf {

void UrlOpen::OpenUrl(std::string url) {
    if (WebBrowser* browser = WebBrowser::current())
        browser->Open(url);
    else
        Log::Warning("No web browser in this run; the address is not opened");
}

} // namespace hf
