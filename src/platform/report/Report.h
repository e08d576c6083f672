// A printed report as content: page header and footer, title, columns and the bands of the body in the
// order they print. Built by whoever owns the data (the XML data report, error logs, the trial balance),
// drawn by the renderer (report/qt) into a print preview or a PDF. No widget and no painter here, so a
// report's content is built and checked without a screen.
#pragma once

#include <string>
#include <vector>

namespace report {

enum class Align { Left, Right, Center };

struct Column {
    double width = 1;  // share of the page width (the shares of all columns are added up)
    Align align = Align::Left;
};

enum class BandKind {
    Group,    // a group heading: the first cell across the whole width, bold (level indents it)
    Titles,   // column titles, bold, underlined
    Detail,   // one row of data; shaded rows draw a light band behind
    Total,    // sums of a group, bold, with a rule above
    Text,     // free text across the whole width
};

struct Band {
    BandKind kind = BandKind::Detail;
    std::vector<std::string> cells;  // one per column (Group and Text use the first only)
    bool shaded = false;
    int level = 0;
    // Cells of a Detail row printed in bold, by column; a missing entry is regular type.
    std::vector<bool> bold;
    // The band starts a new page, unless nothing has been printed yet on the current one.
    bool newPage = false;
};

enum class Paper { A4, Letter };

struct Report {
    bool landscape = true;
    Paper paper = Paper::A4;
    double margin = 10;               // millimetres of blank paper on each side of the page
    std::vector<std::string> header;  // lines at the top left of every page (the first one bold)
    std::string title;                // centred below the header on every page
    std::vector<std::string> notes;   // small lines under the title on every page
    std::string footer;               // bottom right of every page; the bottom left holds the print date and time
    // The page number at the right of the first header line with the page count ("Página 2 de 5").
    bool pageCount = false;
    // A picture at the top left of every page with the header lines beside it: the stored bytes of any
    // format the printer reads (PNG, JPEG, BMP...). Empty or unreadable: the page has no picture.
    std::string logo;
    std::vector<Column> columns;
    std::vector<Band> bands;
    // How the preview opens: the page at this percentage (0: fitted to the window), the window maximised.
    int zoom = 0;
    bool maximized = false;

    // Helpers for the builders.
    void Group(const std::string& text, int level = 0) { Add(BandKind::Group, {text}, false, level); }
    void Titles(std::vector<std::string> cells) { Add(BandKind::Titles, std::move(cells), false, 0); }
    void Detail(std::vector<std::string> cells, bool shaded = false) {
        Add(BandKind::Detail, std::move(cells), shaded, 0);
    }
    void Total(std::vector<std::string> cells) { Add(BandKind::Total, std::move(cells), false, 0); }
    void Text(const std::string& text) { Add(BandKind::Text, {text}, false, 0); }

  private:
    void Add(BandKind kind, std::vector<std::string> cells, bool shaded, int level) {
        Band b;
        b.kind = kind;
        b.cells = std::move(cells);
        b.shaded = shaded;
        b.level = level;
        bands.push_back(std::move(b));
    }
};

}  // namespace report
