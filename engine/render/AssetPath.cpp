/*
 * Holds the process-wide asset root and joins relative paths onto it.
 */
#include "engine/render/AssetPath.h"

#ifndef SLAMSHAFT_ASSETS_DIR
#define SLAMSHAFT_ASSETS_DIR "assets"
#endif

std::string& AssetPath::storage()
{
    static std::string root = SLAMSHAFT_ASSETS_DIR;
    return root;
}

const std::string& AssetPath::root()
{
    return storage();
}

void AssetPath::setRoot(std::string root)
{
    // "art//" becomes "art", since resolve adds its own slash; a lone "/" is kept.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    storage() = std::move(root);
}

std::string AssetPath::resolve(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    std::string full = storage();
    full += '/';
    full += path;
    return full;
}
