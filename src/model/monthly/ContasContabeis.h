// The Contas Contábeis document: the month's trial balance, one `MovimentoMensal` per account and entity,
// all direct children of the root after `Descritor`.
#pragma once

#include "model/monthly/Comuns.h"

namespace mensal {

XML_INT(EntidadeCtb)

struct TXMLCodigoContabil_t : TXMLBinding<TXMLCodigoContabil_t, Text_ContaContabil, Int_EntidadeCtb> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX(CodigoContabil, TXMLCodigoContabil_t)

struct TXMLMovimentoMensal_t : TXMLBinding<TXMLMovimentoMensal_t, Complex_CodigoContabil_TXMLCodigoContabil_t,
                                           Complex_MovimentoContabil_TXMLMovimentoContabil_t> {
    using TXMLBinding::TXMLBinding;
};
using TXMLMovimentoMensal_tList = TXMLList<TXMLMovimentoMensal_t>;

XML_LIST(MovimentoMensal, TXMLMovimentoMensal_t)

struct TXMLBalanceteContabilGeral_t
    : TXMLBinding<TXMLBalanceteContabilGeral_t, Complex_Descritor_TXMLDescritorContabil_t,
                  List_MovimentoMensal_TXMLMovimentoMensal_t> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace mensal
