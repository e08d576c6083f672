/*
 * Lays a report out from top to bottom on a paged device and paints it. SavePdf and Preview
 * prepare a device with the same page layout and both end in Render, which runs one Pintor over
 * it. Fonts, column positions and print time are fixed when that object is built; from then on y_
 * is the cursor that header, notes and bands push down the page. When the page count is wanted the
 * layout runs twice, first with medindo_ set, so measuring and drawing must advance y_ alike.
 */
#include "platform/report/qt/ReportPrinter.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace report {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

int Flags(Align a) {
    switch (a) {
        case Align::Right: return Qt::AlignRight;
        case Align::Center: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

class Pintor {
public:
    Pintor(const Report& r, QPagedPaintDevice& d) : r_(r), d_(d), p_(&d) {
        // The painter does not open when, for instance, the PDF file cannot be created; this is
        // where SavePdf gets its std::runtime_error.
        if (!p_.isActive()) throw std::runtime_error("O relatório não pôde ser impresso");
        normal_ = QFont("DejaVu Sans", 7);
        negrito_ = normal_;
        negrito_.setBold(true);
        titulo_ = QFont("DejaVu Sans", 11, QFont::Bold);
        pequeno_ = QFont("DejaVu Sans", 6);
        // The viewport leaves out the paper margins of the page layout, so margem_ is a further
        // inset, one fortieth of the width.
        const QRect area = p_.viewport();
        largura_ = area.width();
        altura_ = area.height();
        margem_ = largura_ / 40.0;
        double soma = 0;
        for (const auto& c : r_.columns) soma += c.width;
        // Shares become widths: 4000 pixels give a margin of 100 and 3800 to divide, so shares 1
        // and 3 start at 100 and 1050 and are 950 and 2850 wide. A sum of zero gives zero widths
        // instead of a division by zero.
        double x = margem_;
        for (const auto& c : r_.columns) {
            double w = soma > 0 ? (largura_ - 2 * margem_) * c.width / soma : 0;
            x_.push_back({x, w});
            x += w;
        }
        impresso_ = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss");
        // A picture that cannot be read prints as no picture: the report itself matters more than its logo.
        if (!r_.logo.empty())
            logo_ = QImage::fromData(reinterpret_cast<const uchar*>(r_.logo.data()),
                                     static_cast<int>(r_.logo.size()));
    }

    void Desenha() {
        if (r_.pageCount) {
            // The pages are laid out once without drawing to know how many there are.
            medindo_ = true;
            Paginas();
            total_ = pagina_;
            medindo_ = false;
            // NovaPagina counts up before it prints the number, so the drawing pass must start
            // again from 0; y_ and vazia_ it resets itself.
            pagina_ = 0;
        }
        Paginas();
    }

private:
    // Measured against the device: 7 points are about 29 pixels at 300 dpi but 9 at 96, so screen
    // metrics would make the lines overlap.
    double Altura(const QFont& f) const { return QFontMetricsF(f, &d_).height(); }

    // The first page opens before any band, so a report without bands still prints one page.
    // Rodape closes the last page here and the earlier ones in NovaPagina.
    void Paginas() {
        NovaPagina(true);
        for (const auto& b : r_.bands) Faixa(b);
        Rodape();
    }

    void NovaPagina(bool primeira) {
        if (!primeira) {
            Rodape();
            if (!medindo_) d_.newPage();
        }
        ++pagina_;
        vazia_ = true;
        y_ = margem_;
        // The logo stands at the top left, as tall as the header lines (at least three), which move to its
        // right.
        double x = margem_, fimLogo = y_;
        if (!logo_.isNull()) {
            double linhas = 0;
            for (size_t i = 0; i < r_.header.size(); ++i) linhas += Altura(i == 0 ? negrito_ : normal_);
            double h = std::max(linhas, 3 * Altura(normal_));
            // The width follows the picture's proportions, up to three times the height: with h at
            // 60, a picture of 200 by 100 gets 120. The null check above rules out a height of
            // zero in the division.
            double w = std::min(h * logo_.width() / logo_.height(), 3 * h);
            if (!medindo_) p_.drawImage(QRectF(x, y_, w, h), logo_);
            x += w + margem_ / 2;
            fimLogo = y_ + h;
        }
        for (size_t i = 0; i < r_.header.size(); ++i) {
            p_.setFont(i == 0 ? negrito_ : normal_);
            double h = Altura(p_.font());
            if (!medindo_) {
                p_.drawText(QRectF(x, y_, largura_ - margem_ - x, h), Qt::AlignLeft, Q(r_.header[i]));
                if (i == 0)
                    p_.drawText(QRectF(x, y_, largura_ - margem_ - x, h), Qt::AlignRight,
                                r_.pageCount ? QString("Página %1 de %2").arg(pagina_).arg(total_)
                                             : QString("Página %1").arg(pagina_));
            }
            y_ += h;
        }
        y_ = std::max(y_, fimLogo);
        p_.setFont(titulo_);
        double h = Altura(titulo_) * 1.4;
        if (!medindo_)
            p_.drawText(QRectF(margem_, y_, largura_ - 2 * margem_, h), Qt::AlignHCenter | Qt::AlignVCenter,
                        Q(r_.title));
        y_ += h;
        p_.setFont(pequeno_);
        for (const auto& n : r_.notes) y_ += Texto(n, pequeno_, margem_, largura_ - 2 * margem_, Qt::AlignLeft);
        y_ += Altura(normal_) / 2;
        if (!medindo_) p_.drawLine(QPointF(margem_, y_), QPointF(largura_ - margem_, y_));
        y_ += Altura(normal_) / 4;
    }

    void Rodape() {
        if (medindo_) return;
        p_.setFont(pequeno_);
        double h = Altura(pequeno_);
        QRectF linha(margem_, altura_ - margem_ - h, largura_ - 2 * margem_, h);
        p_.drawLine(linha.topLeft(), linha.topRight());
        p_.drawText(linha, Qt::AlignLeft, impresso_);
        p_.drawText(linha, Qt::AlignRight, Q(r_.footer));
    }

    // The lowest point a band may reach: the footer takes one small line above the margin and a
    // second one stays blank over it.
    double Fundo() const { return altura_ - margem_ - 2 * Altura(pequeno_); }

    // Draws wrapped text and answers its height.
    double Texto(const std::string& s, const QFont& f, double x, double w, int align) {
        p_.setFont(f);
        // The huge height lets the text wrap as far as it needs. y_ is left alone, because the
        // cells of a row share the same top and the caller moves on afterwards.
        QRectF caixa = p_.boundingRect(QRectF(x, y_, w, 1e6), align | Qt::TextWordWrap, Q(s));
        if (!medindo_) p_.drawText(QRectF(x, y_, w, caixa.height()), align | Qt::TextWordWrap, Q(s));
        return caixa.height();
    }

    static bool Negrito(const Band& b, size_t coluna) { return coluna < b.bold.size() && b.bold[coluna]; }

    double Medida(const Band& b, const QFont& f) {
        p_.setFont(f);
        double h = Altura(f);
        if (b.kind == BandKind::Group || b.kind == BandKind::Text) {
            QRectF c = p_.boundingRect(QRectF(0, 0, largura_ - 2 * margem_, 1e6), Qt::TextWordWrap,
                                       Q(b.cells.empty() ? "" : b.cells[0]));
            return std::max(h, c.height());
        }
        for (size_t i = 0; i < b.cells.size() && i < x_.size(); ++i) {
            // Faixa draws the cell with this same type and width; if the two differed, the text
            // could wrap to more lines than were reserved and run into the next band.
            p_.setFont(Negrito(b, i) ? negrito_ : f);
            QRectF c = p_.boundingRect(QRectF(0, 0, x_[i].second - 4, 1e6), Qt::TextWordWrap, Q(b.cells[i]));
            h = std::max(h, c.height());
        }
        return h;
    }

    void Faixa(const Band& b) {
        const QFont& f = (b.kind == BandKind::Detail || b.kind == BandKind::Text) ? normal_ : negrito_;
        double h = Medida(b, f);
        if (b.kind == BandKind::Group) h += Altura(f) / 3;
        // Decided before anything of the band is drawn, so it moves to the next page whole. A
        // newPage band on a page still without bands stays there, which avoids a blank page before
        // it.
        if ((b.newPage && !vazia_) || y_ + h > Fundo()) NovaPagina(false);
        // Must come after NovaPagina, which sets it to true.
        vazia_ = false;
        p_.setFont(f);
        if (b.shaded && !medindo_)
            p_.fillRect(QRectF(margem_, y_, largura_ - 2 * margem_, h), QColor(235, 235, 235));
        if (b.kind == BandKind::Total && !medindo_)
            p_.drawLine(QPointF(margem_, y_), QPointF(largura_ - margem_, y_));
        if (b.kind == BandKind::Group || b.kind == BandKind::Text) {
            double recuo = b.level * margem_ / 2;
            Texto(b.cells.empty() ? "" : b.cells[0], f, margem_ + recuo, largura_ - 2 * margem_ - recuo, Qt::AlignLeft);
        } else {
            // Cells beyond the last column are dropped, here and in Medida. The 2 pixels on each
            // side keep neighbouring texts apart.
            for (size_t i = 0; i < b.cells.size() && i < x_.size(); ++i)
                Texto(b.cells[i], Negrito(b, i) ? negrito_ : f, x_[i].first + 2, x_[i].second - 4,
                      Flags(r_.columns[i].align));
        }
        y_ += h;
        if (b.kind == BandKind::Titles && !medindo_)
            p_.drawLine(QPointF(margem_, y_), QPointF(largura_ - margem_, y_));
    }

    const Report& r_;
    QPagedPaintDevice& d_;
    QPainter p_;
    QFont normal_, negrito_, titulo_, pequeno_;
    double largura_ = 0, altura_ = 0, margem_ = 0, y_ = 0;
    std::vector<std::pair<double, double>> x_;  // left and width of each column
    int pagina_ = 0, total_ = 0;
    bool medindo_ = false;  // laying the pages out for their count: nothing is drawn
    bool vazia_ = true;     // no band printed yet on the current page
    QImage logo_;
    QString impresso_;
};

QPageLayout Pagina(const Report& r) {
    return QPageLayout(QPageSize(r.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
                       r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(r.margin, r.margin, r.margin, r.margin), QPageLayout::Millimeter);
}

}  // namespace

void Render(const Report& r, QPagedPaintDevice& device) { Pintor(r, device).Desenha(); }

void SavePdf(const Report& r, const std::string& path) {
    QPdfWriter w(Q(path));
    w.setResolution(300);
    w.setPageLayout(Pagina(r));
    w.setCreator("Varoza");
    Render(r, w);
}

void Preview(const Report& r, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(Pagina(r));
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for the pages again when its settings change, and each request gets a fresh
    // Pintor. Holding r by reference works because exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&r](QPrinter* p) { Render(r, *p); });
    if (r.zoom > 0)
        if (auto* pagina = dialog.findChild<QPrintPreviewWidget*>()) pagina->setZoomFactor(r.zoom / 100.0);
    if (r.maximized) dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

}  // namespace report
