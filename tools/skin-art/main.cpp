// Draws the built-in skin sheets and the alternative backgrounds.
//
//   skin-art <output folder>
//
// writes <output>/resources/skin-129.bmp (the skin sheet),
// <output>/resources/text-158.bmp (the white text canvas) and
// <output>/bg/<Theme>.bmp for every other faceplate. The output depends on
// nothing but this program, so every run writes the same bytes.

#include "bmp_writer.h"
#include "parts.h"
#include "sheet.h"
#include "theme.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool Write(const art::Canvas& canvas, const QString& path)
{
    if (art::WriteBmp24(canvas.Image(), path))
        return true;
    std::fprintf(stderr, "skin-art: cannot write %s\n", qPrintable(path));
    return false;
}

bool Report(const std::vector<std::string>& problems, const char* what)
{
    for (const std::string& p : problems)
        std::fprintf(stderr, "skin-art: %s: %s\n", what, p.c_str());
    return problems.empty();
}

} // namespace

int main(int argc, char** argv)
{
    // Text of the logo and badge needs the font system, hence an application.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin-art <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("resources")) || !out.mkpath(QStringLiteral("bg"))) {
        std::fprintf(stderr, "skin-art: cannot create folders in %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    const art::Canvas sheet = art::PaintSheet(art::BlackTheme());
    ok &= Report(art::CheckSheet(sheet), "skin sheet");
    const art::Canvas text = art::PaintTextCanvas();
    ok &= Report(art::CheckTextCanvas(text), "text canvas");
    const art::Canvas champagne = art::PaintSheet(art::ChampagneTheme());
    ok &= Report(art::CheckSheet(champagne), "Champagne background");
    if (!ok)
        return 1;

    ok &= Write(sheet, out.filePath(QStringLiteral("resources/skin-129.bmp")));
    ok &= Write(text, out.filePath(QStringLiteral("resources/text-158.bmp")));
    ok &= Write(champagne, out.filePath(QStringLiteral("bg/Champagne.bmp")));
    return ok ? 0 : 1;
}
