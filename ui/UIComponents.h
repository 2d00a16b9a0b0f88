#pragma once

namespace UI {

// Registers the interface's components under the names window templates use
void RegisterUIComponents();

}  // namespace UI
