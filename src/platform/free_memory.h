#pragma once

namespace movira::platform {

// Gives the system back the heap's free pages. The C library keeps what was freed for later
// allocations; a program that then sits in the notification area for hours would keep its
// start's passing allocations resident all that time.
void return_free_memory();

}  // namespace movira::platform
