// The program's data-aware controls over our datasets.
//
// Grade: the listed columns with their titles, rows in the two alternating colours of the program (or a
// colour of the caller's for rows it wants to tell apart), the selected cell highlighted, a click on a title
// ordering by that column, and editable columns written back to the dataset row by row (Edit, set, Post).
//
// CheckList: a list of checkable texts whose checked items become a search condition (FILTRO_CHECKLIST).
#pragma once

#include <QListWidget>
#include <QTableWidget>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "common/Funcoes.h"
#include "platform/data/DataSet.h"

struct ColunaGrade {
    std::string campo;
    std::string titulo;
    bool editavel = false;
    std::function<std::string(data::DataSet&)> calcula = {};  // a column worked out from the row
};

// How one row is drawn; a row-drawing handler changes what it needs.
struct EstiloLinha {
    QColor texto = Qt::black;
    QColor fundo;  // invalid: the alternating colour of the row
    bool negrito = false;
};

class Grade : public QTableWidget {
public:
    // What a click on a title does: the configuration grids toggle the order on each click, the look-ups
    // always order ascending.
    enum class Ordem { Alterna, Crescente };

    Grade(data::DataSet& ds, std::vector<ColunaGrade> colunas, QWidget* pai, QColor selecao = QColor(255, 204, 102),
          Ordem ordem = Ordem::Alterna);
    // Reads the dataset again into the grid (keeps the dataset's current row selected).
    void Recarrega();
    // Moves the dataset to the row of the grid.
    void PosicionaDataSet(int linha);
    // A click on the title of a column: orders the dataset by it (ORDENA_GRID) and goes to the first row.
    // Columns worked out from the row and memo or blob columns are not ordered.
    void ORDENA_GRID(int coluna);
    data::DataSet& DataSet() { return ds_; }

    // Called for each row, with the dataset on that row, before it is drawn.
    std::function<void(data::DataSet&, EstiloLinha&)> OnDrawRow;
    // Told of a typed value the row did not take (a code that does not convert, a refused post) after the
    // cell went back to the stored value; without it the failure goes on to the application's handler.
    std::function<void(std::exception_ptr)> AoErro;

  private:
    void Gravar(int linha, int coluna);
    data::DataSet& ds_;
    std::vector<ColunaGrade> colunas_;
    Ordem ordem_;
    bool carregando_ = false;
};

class CheckList : public QListWidget {
public:
    explicit CheckList(QWidget* pai = nullptr);
    // Replaces the items by these texts, none checked.
    void Preenche(const std::vector<std::string>& textos);
    // The items in list order with their check marks, as FILTRO_CHECKLIST takes them.
    std::vector<ITEM_CHECKLIST> Itens() const;
    void Marca(int i, bool marcado);
};
