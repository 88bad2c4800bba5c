#pragma once
// Whether the system can show the classic look (never, where there is no Windows version).
bool fTestClassicThemeCapable();
