// Renders the quick-start guide from HTML into a PDF file.
// Usage: make_user_guide <guide.html> <guide.pdf>  (runs on the offscreen platform)

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    // The application object is made before the argument check so that the text document and the
    // PDF writer have one to run in.
    QGuiApplication app(argc, argv);
    // Exit code 2 marks wrong usage; 1 marks an unreadable input or an unwritten output.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_user_guide <guide.html> <guide.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument guide;
    // The HTML is decoded as UTF-8 whatever the local encoding.
    guide.setHtml(QString::fromUtf8(source.readAll()));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    // The PDF title comes from the HTML document's title.
    pdf.setTitle(guide.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator("morvelian");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    guide.print(&pdf);
    // print returns no result, so success is judged by the output file existing afterwards.
    if (!QFile::exists(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
