// The court's chart of accounts: an empty CONPLA_TCE is filled from the suite's "PLANO_AUDESP.XML", and the
// expense classifications and elements are completed from its expense accounts.
#pragma once

class TDM;

// Runs when TDM.CdsConpla_Tce opens. The whole load (accounts, classifications, elements) is one
// transaction: a load that fails part-way leaves the chart empty, so the next start tries again, and the
// user is told why.
void CdsConpla_TceAfterOpen(TDM& dm);

// Installs the handler above on the data module's chart dataset.
void INSTALA_CARGA_PLANO(TDM& dm);
