#pragma once

#include <boost/json/value.hpp>

namespace DevServer
{
using JsonNode = boost::json::value;
using JsonObject = boost::json::object;
using JsonArray = boost::json::array;
} // namespace DevServer
