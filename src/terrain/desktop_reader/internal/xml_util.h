// XML configuration in which an element can take the attributes it lacks from a named template. The templates sit
// under an element "_templates" of the same document, or in the files that its attribute "Include" names.
// A template can itself name a template, so chains resolve.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/math/math.h"

namespace Korvane::Lib::XmlUtil {

/// An element, with the document that holds it when that is not the caller's.
struct XmlElement {
    std::shared_ptr<pugi::xml_document> document;
    pugi::xml_node node;

    explicit operator bool() const { return static_cast<bool>(node); }
};

/// Parses `text`, which may hold several top-level elements, as the children of an element "root", and returns
/// that. Throws `DataError` for text that is not XML.
XmlElement loadMultiRootXml(std::string_view text);

/// Gives `element` every attribute that its template has and it lacks, for as long as it names one. A template
/// that names one already used, directly or through others, is logged and ends the chain there.
/// External templates are read from `mediaFolder`/_templates.
void buildTemplatedElement(pugi::xml_node element, pugi::xml_node root,
                           const std::filesystem::path& mediaFolder = "Media");

/// The first element below the root's "_templates" that is called `name`. Logs when there is no "_templates".
pugi::xml_node findTemlpateInRoot(pugi::xml_node root, std::string_view name);
/// The same, without the warning.
pugi::xml_node findTemplateInRoot(pugi::xml_node root, std::string_view name);
/// The child `name` of the element `elementName` in the "_templates" of the first file that the root's
/// "_templates" includes and that has such an element. A name that would lead out of the folder counts as a file
/// that cannot be opened, and like that it ends the search.
XmlElement findExternalTemplate(pugi::xml_node root, std::string_view name, std::string_view elementName,
                                const std::filesystem::path& mediaFolder = "Media");
/// Copies onto `element` the attributes of `from` that it does not have.
void addUniqueAttributes(pugi::xml_node element, pugi::xml_node from);

// Values, written the same whatever the user's language: a point before the decimals. A vector is in brackets of
// any kind, its parts separated by ";". These throw `DataError` for a text that is not one.

float parseFloat(std::string_view text);
Engine::Vec2 parseVector2(std::string_view text);
Engine::Vec3 parseVector3(std::string_view text);
Engine::Vec4 parseVector4(std::string_view text);

// An attribute's value, or `fallback` when the node does not have it.

bool getBool(pugi::xml_node node, const char* name, bool fallback);  ///< "True" or "False", in any case.
int getInt(pugi::xml_node node, const char* name, int fallback);
float getFloat(pugi::xml_node node, const char* name, float fallback);
std::string getString(pugi::xml_node node, const char* name, std::string fallback);
Engine::Vec2 getVector2(pugi::xml_node node, const char* name, Engine::Vec2 fallback);
Engine::Vec3 getVector3(pugi::xml_node node, const char* name, Engine::Vec3 fallback);
Engine::Vec4 getVector4(pugi::xml_node node, const char* name, Engine::Vec4 fallback);

}  // namespace Korvane::Lib::XmlUtil
