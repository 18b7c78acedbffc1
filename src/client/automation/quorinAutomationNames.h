// The names automation clients use: the three creatable classes (ProgID and
// class id, in the order that gives each factory its template index), and
// how the objects appear on the session bus: the well-known name made from
// the product key, the factory's path and interface, one interface per
// object kind and one error name per error code.
#pragma once

#include <string>
#include <string_view>

struct DquorinAutomationClass {
    int templateIndex;
    std::string_view progId;
    std::string_view classId;
};

// EJ document, JE document, application: the factories' fixed table.
inline constexpr DquorinAutomationClass kAutomationClasses[] = {
    {0, "StdTolvane.DocEJ.18", "{E19BFDDE-4186-4F91-B2C0-E3357C3207E8}"},
    {1, "StdTolvane.DocJE.18", "{E19BFDDF-4186-4F91-B2C0-E3357C3207E8}"},
    {2, "StdTolvane.App.18", "{E19BFDD2-4186-4F91-B2C0-E3357C3207E8}"},
};

// The template index of a ProgID or class id (ProgIDs compared without
// case); -1 for one outside the table.
int AutomationClassIndex(std::string_view progIdOrClassId);

// The product key the install defaults name.
inline constexpr std::string_view kDefaultProductKey = "STD-TolvaneV18";
// The server's well-known name for a product key: "org.varnel." and the key
// with every character a bus name cannot hold turned into "_".
std::string AutomationBusName(std::string_view productKey);

inline constexpr std::string_view kAutomationFactoryPath = "/org/varnel/Tolvane";
inline constexpr std::string_view kAutomationFactoryInterface = "org.varnel.Tolvane.Factory";
// "org.varnel.Tolvane." followed by an object kind ("App", "Doc", ...).
std::string AutomationInterfaceName(std::string_view kind);
// The bus path of object number id.
std::string AutomationObjectPath(unsigned long id);
// The object number of a path AutomationObjectPath made; 0 for another path.
unsigned long AutomationObjectId(std::string_view path);
// "org.varnel.Tolvane.Error.E" and the code.
std::string AutomationErrorName(int code);
// The code of an error name AutomationErrorName made; 0 for another name.
int AutomationErrorCode(std::string_view name);
