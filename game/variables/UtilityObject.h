#pragma once

#include <string>

#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

class StringVariable;

// Operations for scene wiring: opening a web link in the system browser and erasing every saved
// value of both stores (the in-memory values of variables are left as they are).
class UtilityObject : public Asset {
public:
    static void Describe(TypeBuilder<UtilityObject>& type);
    void OpenURL(const std::string& url);
    // Opens the link held by the variable; nothing without a variable.
    void OpenUrl(const StringVariable* url);
    void DeleteAllPrefs();
};
