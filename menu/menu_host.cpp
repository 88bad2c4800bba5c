/*
 * Holds a plain pointer to the host, never deleted here and null until set.
 */
#include "menu/menu_host.h"

namespace {
MenuHost* gHost = nullptr;
}

MenuHost* menuHost() { return gHost; }

void setMenuHost(MenuHost* host) { gHost = host; }
