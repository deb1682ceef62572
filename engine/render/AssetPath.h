#pragma once

#include <string>
#include <string_view>

// Where pictures and fonts are read from. Defaults to the source tree's assets folder; a packaged
// build or a test points it elsewhere at run time.
class AssetPath {
public:
    static const std::string& root();
    static void setRoot(std::string root);
    // An absolute path is returned unchanged; anything else is taken relative to the root.
    static std::string resolve(std::string_view path);

private:
    static std::string& storage();
};
