/*
 * Fills a table widget from a dataset and writes typed cells back to it. Recarrega walks the
 * dataset from first to last, so grid row n stands for record n + 1; PosicionaDataSet, Gravar and
 * the restored selection rely on that match. A click on a title reorders the dataset and then
 * loads the grid again. The dataset is held by reference, so it must outlive the grid. CheckList
 * works apart from this, on plain texts.
 */
#include "dialogs/TGrade.h"

#include <QHeaderView>

#include "platform/data/Values.h"

Grade::Grade(data::DataSet& ds, std::vector<ColunaGrade> colunas, QWidget* pai, QColor selecao, Ordem ordem)
    : QTableWidget(pai), ds_(ds), colunas_(std::move(colunas)), ordem_(ordem) {
    setColumnCount(static_cast<int>(colunas_.size()));
    QStringList titulos;
    for (auto& c : colunas_) titulos << QString::fromStdString(c.titulo);
    setHorizontalHeaderLabels(titulos);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    QPalette p = palette();
    p.setColor(QPalette::Highlight, selecao);
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ORDENA_GRID(c); });
    // setItem and setText also emit cellChanged, so Gravar hears the grid's own changes as well as
    // the user's and tells them apart by carregando_.
    connect(this, &QTableWidget::cellChanged, this, [this](int l, int c) { Gravar(l, c); });
    Recarrega();
}

void Grade::Recarrega() {
    carregando_ = true;
    setRowCount(0);
    if (ds_.Active()) {
        // RecNo counts from 1, so 0 marks an empty dataset with no row to restore.
        int atual = ds_.IsEmpty() ? 0 : ds_.RecNo();
        setRowCount(ds_.RecordCount());
        int linha = 0;
        for (ds_.First(); !ds_.Eof(); ds_.Next(), ++linha) {
            // A fresh style for each row keeps one row's colours or bold from carrying over to the
            // next.
            EstiloLinha estilo;
            if (OnDrawRow) OnDrawRow(ds_, estilo);
            // record 1 is odd
            QColor fundo = estilo.fundo.isValid() ? estilo.fundo
                           : (linha % 2 == 0)     ? QColor(239, 239, 230)
                                                  : QColor(247, 247, 239);
            for (size_t c = 0; c < colunas_.size(); ++c) {
                // a column the database does not have (an older suite version) shows empty
                data::Field* campo = ds_.FindField(colunas_[c].campo);
                // A calculated column wins over the field of the same name; with neither, the cell
                // is empty.
                std::string texto = colunas_[c].calcula ? colunas_[c].calcula(ds_) : campo ? campo->AsString() : "";
                auto* item = new QTableWidgetItem(QString::fromStdString(texto));
                item->setBackground(fundo);
                item->setForeground(estilo.texto);
                if (estilo.negrito) {
                    QFont f = font();
                    f.setBold(true);
                    item->setFont(f);
                }
                // Table items are editable by default, so the flag is removed from the other
                // columns.
                if (!colunas_[c].editavel) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                setItem(linha, static_cast<int>(c), item);
            }
        }
        if (atual > 0) {
            // The walk left the dataset at its end. With atual 3, record 3 becomes current again
            // and grid row 2 is selected.
            ds_.SetRecNo(atual);
            selectRow(atual - 1);
        }
    }
    carregando_ = false;
}

void Grade::PosicionaDataSet(int linha) {
    if (ds_.Active() && linha >= 0 && linha < ds_.RecordCount()) ds_.SetRecNo(linha + 1);
}

void Grade::Gravar(int linha, int coluna) {
    if (carregando_ || !colunas_[coluna].editavel) return;
    PosicionaDataSet(linha);
    const std::string& campo = colunas_[coluna].campo;
    std::string texto = item(linha, coluna)->text().trimmed().toStdString();
    try {
        ds_.Edit();
        // The text was trimmed, so a cell holding only spaces also clears the field.
        if (texto.empty())
            ds_[campo].Clear();
        else
            ds_[campo] = texto;
        ds_.Post();  // the dataset's after-post handler writes it
    } catch (...) {
        // The row keeps what is stored: the edit is dropped and the cell shows the stored value again.
        auto erro = std::current_exception();
        // Cancel comes before the cell is read back below, so that the field gives the stored
        // value and not the refused one.
        if (ds_.GetState() == data::State::Edit || ds_.GetState() == data::State::Insert) ds_.Cancel();
        // setText emits cellChanged; without the flag it would start Gravar again for the restored
        // value.
        carregando_ = true;
        item(linha, coluna)->setText(QString::fromStdString(ds_[campo].AsString()));
        carregando_ = false;
        if (!AoErro) std::rethrow_exception(erro);
        AoErro(erro);
    }
}

void Grade::ORDENA_GRID(int coluna) {
    if (!ds_.Active() || coluna < 0 || coluna >= static_cast<int>(colunas_.size())) return;
    const ColunaGrade& col = colunas_[coluna];
    data::Field* campo = ds_.FindField(col.campo);
    if (col.calcula || !campo || campo->Def().calculated || campo->DataType() == data::FieldType::Memo ||
        campo->DataType() == data::FieldType::Blob)
        return;
    // The :: picks the free function; without it the name would mean this method.
    if (ordem_ == Ordem::Alterna) {
        ::ORDENA_GRID(&ds_, col.campo);
    } else {
        CRIA_INDICES_COLUNA(ds_, col.campo);
        ds_.First();
    }
    // The arrow follows the index in use: for NOME, "idxNOMEDec" shows descending and another name
    // ascending.
    bool decrescente = ds_.IndexName() == "idx" + col.campo + "Dec";
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(coluna, decrescente ? Qt::DescendingOrder : Qt::AscendingOrder);
    Recarrega();
}

CheckList::CheckList(QWidget* pai) : QListWidget(pai) {}

void CheckList::Preenche(const std::vector<std::string>& textos) {
    clear();
    for (const std::string& t : textos) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(QString::fromStdString(t), this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

std::vector<ITEM_CHECKLIST> CheckList::Itens() const {
    std::vector<ITEM_CHECKLIST> itens;
    for (int i = 0; i < count(); ++i) itens.push_back({item(i)->text().toStdString(), item(i)->checkState() == Qt::Checked});
    return itens;
}

// i must lie between 0 and count() - 1, because item(i) is null outside that range.
void CheckList::Marca(int i, bool marcado) { item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked); }
