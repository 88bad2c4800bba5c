#pragma once
// The maker's web pages. Every address lies below one base address chosen when the program is
// configured, so a build can point them all somewhere else at once.
#include <QString>

enum class Link { Donation, Support, Facebook, LatestDownload, WidgetsGallery, SourceCode };

// The full address of a page.
QString linkAddress(Link link);
