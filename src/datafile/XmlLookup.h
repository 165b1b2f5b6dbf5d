#pragma once

#include <pugixml.hpp>

#include <cstring>
#include <strings.h>

// Element and attribute names of the data document are looked up without regard to case;
// where several share a name, the first counts.
inline bool SameName(const char *a, const char *b)
{
    // This program writes the names exactly as they are; the exact comparison is the fast path.
    return std::strcmp(a, b) == 0 || strcasecmp(a, b) == 0;
}

inline pugi::xml_node ChildNamed(pugi::xml_node parent, const char *name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && SameName(child.name(), name))
            return child;
    }
    return {};
}

// The raw value of an attribute, or nullptr when the element has none of that name.
inline const char *AttributeNamed(pugi::xml_node node, const char *name)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (SameName(a.name(), name))
            return a.value();
    }
    return nullptr;
}
