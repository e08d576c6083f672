// The Contas Contábeis document: the month's trial balance, one `MovimentoMensal` per account and entity,
// all direct children of the root after `Descritor`.
#pragma once

#include "model/monthly/Comuns.h"

XML_INTEGER_CHILD(EntidadeCtb_, EntidadeCtb, "EntidadeCtb")

struct TXMLCodigoContabil_t : TXMLBinding<TXMLCodigoContabil_t, ContaContabil_, EntidadeCtb_> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX_CHILD(CodigoContabil_, CodigoContabil, "CodigoContabil", TXMLCodigoContabil_t)

struct TXMLMovimentoMensal_t : TXMLBinding<TXMLMovimentoMensal_t, CodigoContabil_, MovimentoContabil_> {
    using TXMLBinding::TXMLBinding;
};
using TXMLMovimentoMensal_tList = TXMLList<TXMLMovimentoMensal_t>;

XML_LIST_CHILD(Lista_MovimentoMensal_, MovimentoMensal, "MovimentoMensal", TXMLMovimentoMensal_t)

struct TXMLBalanceteContabilGeral_t
    : TXMLBinding<TXMLBalanceteContabilGeral_t, Descritor_, Lista_MovimentoMensal_> {
    using TXMLBinding::TXMLBinding;
};
