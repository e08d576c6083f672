// The common procedure of the current-account kinds: one kind's rows of the entity and month rebuilt from the
// journal and its records appended to the document.
//
//  1. the journal entries of the period that lack a column the kind needs are listed;
//  2. in December and the closing months, accounts whose balance is zero but whose detail is not are listed;
//  3. the kind's rows of the entity and month are rebuilt: one grouped query gives, per journal key, the
//     balance before the period and the movement of the period; groups whose stored key comes out equal (a
//     source written "1" and "01") are one current account, one row and one record;
//  4. each opening balance is compared with the closing balance of the latest earlier month stored;
//  5. the old rows are replaced by the new ones (those whose four amounts are all zero are not kept) in one
//     transaction: a failure or a cancel leaves the old rows as they were;
//  6. one record per stored row of the month: the entity's own, and in the joint package every entity's.
//
// Findings are lines of the log and set ctx.ERRO_CC; they never stop the procedure.
#pragma once

#include "monthly/currentaccounts/TipoContaCorrente.h"

// How a kind ended.
enum class FimContaCorrente {
    Gerado,     // its rows stored (or their store reported as failed) and its records written
    Cancelado,  // the user cancelled: nothing stored, no record; the run stops
    Falhou      // its movement query failed (already reported): the run stops without a file
};

FimContaCorrente GERA_CONTA_CORRENTE(ContextoContasCorrentes& ctx, const TipoContaCorrente& tipo);
