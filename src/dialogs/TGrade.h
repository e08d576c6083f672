// A grid over a dataset: the listed columns with their titles, rows in the two alternating colours of the
// program, the selected cell highlighted, a click on a title sorting by that column (again: the other way),
// and editable columns written back to the dataset row by row (Edit, set, Post).
#pragma once

#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

struct ColunaGrade {
    std::string campo;
    std::string titulo;
    bool editavel = false;
    std::function<std::string(data::DataSet&)> calcula = {};  // a column worked out from the row
};

class Grade : public QTableWidget {
public:
    Grade(data::DataSet& ds, std::vector<ColunaGrade> colunas, QWidget* pai, QColor selecao = QColor(255, 204, 102));
    // Reads the dataset again into the grid (keeps the dataset's current row selected).
    void Recarrega();
    // Moves the dataset to the row of the grid.
    void PosicionaDataSet(int linha);
    // ORDENA_GRID: ascending by the column; a second click on the same title, descending.
    void ORDENA_GRID(int coluna);
    data::DataSet& DataSet() { return ds_; }

private:
    void Gravar(int linha, int coluna);
    data::DataSet& ds_;
    std::vector<ColunaGrade> colunas_;
    bool carregando_ = false;
};
