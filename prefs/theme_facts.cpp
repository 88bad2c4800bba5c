/*
 * Holds the one ThemeFacts slot that the theme code shares.
 */
#include "prefs/theme_facts.h"

#include "base/handed_over.h"

namespace {
HandedOver<ThemeFacts> gFacts;
}

ThemeFacts& themeFacts() { return gFacts.get(); }

void setThemeFacts(ThemeFacts* facts) { gFacts.set(facts); }
