#include "platform/display_session.h"

namespace platform {

// Windows has one windowing system, always there for a desktop program.
QString prepareDisplay() { return QString(); }

} // namespace platform
