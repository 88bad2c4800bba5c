/*
 * Builds a page address from the configured base and the path in the matching table row, adding a
 * slash only where the base lacks one; a link without a row yields the base itself.
 */
#include "menu/links.h"

#include "version.h"

namespace {

const struct {
    Link link;
    const char* path;
} kLinks[] = {
    {Link::Donation, "donate"},        {Link::Support, "support"},
    {Link::Facebook, "facebook"},      {Link::LatestDownload, "download/Setup.exe"},
    {Link::WidgetsGallery, "widgets"}, {Link::SourceCode, "source"},
};

} // namespace

QString linkAddress(Link link)
{
    QString base = QStringLiteral(KELVO_LINKS_BASE);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    for (const auto& row : kLinks)
        if (row.link == link)
            return base + QLatin1String(row.path);
    return base;
}
