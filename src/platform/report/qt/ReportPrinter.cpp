#include "platform/report/qt/ReportPrinter.h"

#include <numeric>
#include <stdexcept>

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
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
        if (!p_.isActive()) throw std::runtime_error("O relatório não pôde ser impresso");
        normal_ = QFont("DejaVu Sans", 7);
        negrito_ = normal_;
        negrito_.setBold(true);
        titulo_ = QFont("DejaVu Sans", 11, QFont::Bold);
        pequeno_ = QFont("DejaVu Sans", 6);
        const QRect area = p_.viewport();
        largura_ = area.width();
        altura_ = area.height();
        margem_ = largura_ / 40.0;
        double soma = 0;
        for (const auto& c : r_.columns) soma += c.width;
        double x = margem_;
        for (const auto& c : r_.columns) {
            double w = soma > 0 ? (largura_ - 2 * margem_) * c.width / soma : 0;
            x_.push_back({x, w});
            x += w;
        }
        impresso_ = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss");
    }

    void Desenha() {
        NovaPagina(true);
        for (const auto& b : r_.bands) Faixa(b);
        Rodape();
    }

private:
    double Altura(const QFont& f) const { return QFontMetricsF(f, &d_).height(); }

    void NovaPagina(bool primeira) {
        if (!primeira) {
            Rodape();
            d_.newPage();
        }
        ++pagina_;
        y_ = margem_;
        p_.setFont(negrito_);
        for (size_t i = 0; i < r_.header.size(); ++i) {
            p_.setFont(i == 0 ? negrito_ : normal_);
            double h = Altura(p_.font());
            p_.drawText(QRectF(margem_, y_, largura_ - 2 * margem_, h), Qt::AlignLeft, Q(r_.header[i]));
            if (i == 0)
                p_.drawText(QRectF(margem_, y_, largura_ - 2 * margem_, h), Qt::AlignRight,
                            QString("Página %1").arg(pagina_));
            y_ += h;
        }
        p_.setFont(titulo_);
        double h = Altura(titulo_) * 1.4;
        p_.drawText(QRectF(margem_, y_, largura_ - 2 * margem_, h), Qt::AlignHCenter | Qt::AlignVCenter, Q(r_.title));
        y_ += h;
        p_.setFont(pequeno_);
        for (const auto& n : r_.notes) y_ += Texto(n, pequeno_, margem_, largura_ - 2 * margem_, Qt::AlignLeft);
        y_ += Altura(normal_) / 2;
        p_.drawLine(QPointF(margem_, y_), QPointF(largura_ - margem_, y_));
        y_ += Altura(normal_) / 4;
    }

    void Rodape() {
        p_.setFont(pequeno_);
        double h = Altura(pequeno_);
        QRectF linha(margem_, altura_ - margem_ - h, largura_ - 2 * margem_, h);
        p_.drawLine(linha.topLeft(), linha.topRight());
        p_.drawText(linha, Qt::AlignLeft, impresso_);
        p_.drawText(linha, Qt::AlignRight, Q(r_.footer));
    }

    double Fundo() const { return altura_ - margem_ - 2 * Altura(pequeno_); }

    // Draws wrapped text and answers its height.
    double Texto(const std::string& s, const QFont& f, double x, double w, int align) {
        p_.setFont(f);
        QRectF caixa = p_.boundingRect(QRectF(x, y_, w, 1e6), align | Qt::TextWordWrap, Q(s));
        p_.drawText(QRectF(x, y_, w, caixa.height()), align | Qt::TextWordWrap, Q(s));
        return caixa.height();
    }

    double Medida(const Band& b, const QFont& f) {
        p_.setFont(f);
        double h = Altura(f);
        if (b.kind == BandKind::Group || b.kind == BandKind::Text) {
            QRectF c = p_.boundingRect(QRectF(0, 0, largura_ - 2 * margem_, 1e6), Qt::TextWordWrap,
                                       Q(b.cells.empty() ? "" : b.cells[0]));
            return std::max(h, c.height());
        }
        for (size_t i = 0; i < b.cells.size() && i < x_.size(); ++i) {
            QRectF c = p_.boundingRect(QRectF(0, 0, x_[i].second - 4, 1e6), Qt::TextWordWrap, Q(b.cells[i]));
            h = std::max(h, c.height());
        }
        return h;
    }

    void Faixa(const Band& b) {
        const QFont& f = (b.kind == BandKind::Detail || b.kind == BandKind::Text) ? normal_ : negrito_;
        double h = Medida(b, f);
        if (b.kind == BandKind::Group) h += Altura(f) / 3;
        if (y_ + h > Fundo()) NovaPagina(false);
        p_.setFont(f);
        if (b.shaded) p_.fillRect(QRectF(margem_, y_, largura_ - 2 * margem_, h), QColor(235, 235, 235));
        if (b.kind == BandKind::Total) p_.drawLine(QPointF(margem_, y_), QPointF(largura_ - margem_, y_));
        if (b.kind == BandKind::Group || b.kind == BandKind::Text) {
            double recuo = b.level * margem_ / 2;
            Texto(b.cells.empty() ? "" : b.cells[0], f, margem_ + recuo, largura_ - 2 * margem_ - recuo, Qt::AlignLeft);
        } else {
            for (size_t i = 0; i < b.cells.size() && i < x_.size(); ++i)
                Texto(b.cells[i], f, x_[i].first + 2, x_[i].second - 4, Flags(r_.columns[i].align));
        }
        y_ += h;
        if (b.kind == BandKind::Titles) p_.drawLine(QPointF(margem_, y_), QPointF(largura_ - margem_, y_));
    }

    const Report& r_;
    QPagedPaintDevice& d_;
    QPainter p_;
    QFont normal_, negrito_, titulo_, pequeno_;
    double largura_ = 0, altura_ = 0, margem_ = 0, y_ = 0;
    std::vector<std::pair<double, double>> x_;  // left and width of each column
    int pagina_ = 0;
    QString impresso_;
};

QPageLayout Pagina(const Report& r) {
    return QPageLayout(QPageSize(QPageSize::A4), r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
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
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&r](QPrinter* p) { Render(r, *p); });
    if (r.zoom > 0)
        if (auto* pagina = dialog.findChild<QPrintPreviewWidget*>()) pagina->setZoomFactor(r.zoom / 100.0);
    if (r.maximized) dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

}  // namespace report
