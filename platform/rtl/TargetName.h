#pragma once

#include <functional>
#include <string>

// Gives the name to try next for a new file in its target folder: asked once for the first
// name, and again each time the name it gave was found taken at the moment the file was to get
// it. An empty name gives up.
using NextTargetName = std::function<std::string()>;

// How an attempt to give a new file a name in its folder ended.
enum class Placing { Placed, NameTaken, Failed };

// Tries place with each name that nextName gives, as long as the name is found taken. The
// outcome of the last try; Failed when the names run out.
Placing PlaceUnderFreeName(const NextTargetName& nextName,
                           const std::function<Placing(const std::string& name)>& place);
