/*
 * Reads one scalar from an installation's database file and hands it back as text.
 */
#include "app/Cenario.h"

#include "platform/data/Database.h"
#include "platform/data/Values.h"

namespace cenario {

std::string Valor(const fixtures::Installation& inst, const std::string& sql) {
    // Local to the call, so each query sets Params afresh before Scalar.
    data::Database db;
    db.Params = fixtures::Params(inst.DatabaseFile());
    fb::Value v = db.Scalar(sql);
    return fb::IsNull(v) ? "<NULL>" : data::ToText(v);
}

}  // namespace cenario
