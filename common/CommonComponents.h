#pragma once

namespace Orvek::Common {

// Makes the common library's components known to templates; once at start-up
void RegisterCommonComponents();

}  // namespace Orvek::Common
