/*
 * Keeps the table of paths that `Route` objects fill as they are constructed and `Find` reads for
 * each request.
 */
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
std::map<std::string_view, const Route*>& Routes()
{
    // Made on first use, as routes in other files may register before this file's own statics
    // exist.
    static std::map<std::string_view, const Route*> sRoutes;
    return sRoutes;
}
} // namespace

Route::Route(const char* path, Handler handler, Access access) : Handle(handler), Needs(access)
{
    // The map keeps the path's characters and the route by address, so both must outlive it.
    if (!Routes().emplace(path, this).second)
        throw std::logic_error(std::string("Two routes claim ") + path);
}

const Route* Route::Find(std::string_view path)
{
    const auto found = Routes().find(path);
    return found != Routes().end() ? found->second : nullptr;
}

std::vector<std::string_view> Route::Paths()
{
    std::vector<std::string_view> paths;
    for (const auto& [path, route] : Routes())
        paths.push_back(path);
    return paths;
}
} // namespace DevServer
