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
};

struct Report {
    bool landscape = true;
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
    void Group(const std::string& text, int level = 0) { bands.push_back({BandKind::Group, {text}, false, level}); }
    void Titles(std::vector<std::string> cells) { bands.push_back({BandKind::Titles, std::move(cells), false, 0}); }
    void Detail(std::vector<std::string> cells, bool shaded = false) {
        bands.push_back({BandKind::Detail, std::move(cells), shaded, 0});
    }
    void Total(std::vector<std::string> cells) { bands.push_back({BandKind::Total, std::move(cells), false, 0}); }
    void Text(const std::string& text) { bands.push_back({BandKind::Text, {text}, false, 0}); }
};

}  // namespace report
