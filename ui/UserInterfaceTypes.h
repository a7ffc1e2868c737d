#pragma once

namespace Tenvik {

// The member tables and creators of the four kinds of UI element.
void RegisterUserInterfaceTypes();

}  // namespace Tenvik
