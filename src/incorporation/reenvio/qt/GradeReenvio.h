// The grid the three resend windows share: every column of its dataset, the program's two alternating row
// colours and the selected cell in the resend windows' own colour. The columns follow the dataset, whose
// statement changes with the register type, so the grid is rebuilt by Monta.
#pragma once

#include <QVBoxLayout>

#include "dialogs/TGrade.h"

// Replaces the grid in `lugar` (null the first time) by one over the dataset's current columns.
Grade* MONTA_GRADE_REENVIO(Grade* anterior, data::DataSet& ds, QVBoxLayout* lugar, const char* nome);
