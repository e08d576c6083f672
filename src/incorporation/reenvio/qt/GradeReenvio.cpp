/*
 * Builds a grid with one column per field of the dataset and puts it where the previous grid
 * stood. The previous grid is deleted, so callers must keep the returned pointer instead.
 */
#include "incorporation/reenvio/qt/GradeReenvio.h"

Grade* MONTA_GRADE_REENVIO(Grade* anterior, data::DataSet& ds, QVBoxLayout* lugar, const char* nome) {
    std::vector<ColunaGrade> colunas;
    // A closed dataset gives a grid without columns.
    if (ds.Active())
        for (size_t i = 0; i < ds.FieldCount(); ++i)
            colunas.push_back({ds.Fields(i).FieldName(), ds.Fields(i).FieldName()});
    auto* grade = new Grade(ds, std::move(colunas), lugar->parentWidget(), QColor(247, 222, 156));
    grade->setObjectName(nome);
    if (anterior) {
        lugar->replaceWidget(anterior, grade);
        delete anterior;
    } else {
        lugar->addWidget(grade, 1);
    }
    grade->Recarrega();
    return grade;
}
