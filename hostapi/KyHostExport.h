#pragma once
// Symbols of the host kernel library (kyhost) that the module and kyshell use.
#define KYHOST_EXPORT __attribute__((visibility("default")))
