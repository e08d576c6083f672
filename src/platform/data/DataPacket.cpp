// The data-packet XML form of an in-memory dataset: field definitions and rows, as the recent-files list and
// the chart-of-accounts file are kept.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

namespace data {

namespace {

struct TypeName {
    FieldType type;
    const char* name;
};
// Used for writing, one name per type. Memo and Blob share bin.hex, and the SUBTYPE attribute
// tells them apart when the file is read back.
const TypeName kTypes[] = {{FieldType::Integer, "i4"},   {FieldType::Decimal, "fixed"},
                           {FieldType::Float, "r8"},     {FieldType::String, "string"},
                           {FieldType::Date, "date"},    {FieldType::DateTime, "dateTime"},
                           {FieldType::Time, "time"},    {FieldType::Memo, "bin.hex"},
                           {FieldType::Blob, "bin.hex"}, {FieldType::Boolean, "boolean"}};

// Accepts more names than SaveToFile writes: the integer widths listed here become Integer, and an
// unknown name falls back to String instead of failing the load.
FieldType TypeOf(const std::string& name, const std::string& subtype) {
    if (name == "i2" || name == "i4" || name == "i8" || name == "ui1" || name == "ui2" || name == "ui4" ||
        name == "i1")
        return FieldType::Integer;
    if (name == "fixed" || name == "fixedFMT") return FieldType::Decimal;
    if (name == "r8") return FieldType::Float;
    if (name == "date") return FieldType::Date;
    if (name == "dateTime" || name == "SQLdateTime") return FieldType::DateTime;
    if (name == "time") return FieldType::Time;
    if (name == "boolean") return FieldType::Boolean;
    if (name == "bin.hex") return subtype == "Text" ? FieldType::Memo : FieldType::Blob;
    return FieldType::String;
}

// Makes a text fit for a double-quoted attribute value. The apostrophe needs no escape there.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // An XML parser turns a literal line break or tab inside an attribute into a space.
            // Written as character references, these three survive the round trip.
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Gives the text form that Unpacked reads back. Dates and timestamps get a compact fixed-width
// form, which Unpacked cuts by position; the other types use their ordinary text.
std::string Packed(const Value& v, FieldType t) {
    char b[64];
    if (t == FieldType::Date) {
        auto d = ToDate(v);
        std::snprintf(b, sizeof b, "%04d%02d%02d", d.year, d.month, d.day);
        return b;
    }
    if (t == FieldType::DateTime) {
        auto x = ToTimestamp(v);
        // The fraction counts ten-thousandths of a second, so dividing by 10 gives milliseconds.
        // 15 March 2024, 14:05:09 with fraction 1230 becomes 20240315T14:05:09123.
        std::snprintf(b, sizeof b, "%04d%02d%02dT%02d:%02d:%02d%03d", x.date.year, x.date.month, x.date.day,
                      x.hour, x.minute, x.second, x.fraction / 10);
        return b;
    }
    if (t == FieldType::Decimal)
        return std::get_if<fb::Decimal>(&v) ? std::get<fb::Decimal>(v).ToString() : ToText(v);
    return ToText(v);
}

Value Unpacked(const std::string& s, const FieldDef& def) {
    switch (def.type) {
        case FieldType::Date:
            // Eight or more characters with no slash or hyphen are taken as the compact form:
            // 20240315 is cut into 2024, 03 and 15. Other texts go to Coerce.
            if (s.size() >= 8 && s.find('/') == std::string::npos && s.find('-') == std::string::npos)
                return fb::Date{std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)),
                                std::stoi(s.substr(6, 2))};
            return Coerce(def, s);
        case FieldType::DateTime: {
            if (s.size() >= 8 && s.find('/') == std::string::npos && s.find('-') == std::string::npos) {
                fb::Timestamp t;
                t.date = {std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2))};
                // The time is read by position after the T: in 20240315T14:05:09123, offsets 9, 12
                // and 15 give 14, 05 and 09. A value with a date alone keeps the timestamp's
                // default time.
                if (s.size() >= 17 && s[8] == 'T') {
                    t.hour = std::stoi(s.substr(9, 2));
                    t.minute = std::stoi(s.substr(12, 2));
                    t.second = std::stoi(s.substr(15, 2));
                }
                return t;
            }
            return Coerce(def, s);
        }
        default:
            return Coerce(def, s);
    }
}

}  // namespace

// The whole packet is built in memory before the disk is touched. Calculated fields are left out
// of both the field list and the rows, since CalcFields produces them again on loading.
void DataSet::SaveToFile(const std::string& path) const {
    CheckActive();
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const auto& d : active_) {
        if (d.calculated) continue;
        const char* tname = "string";
        for (auto& t : kTypes)
            if (t.type == d.type) tname = t.name;
        out += "<FIELD attrname=\"" + Escape(d.name) + "\" fieldtype=\"" + tname + "\"";
        if (d.type == FieldType::String && d.size > 0) out += " WIDTH=\"" + std::to_string(d.size) + "\"";
        if (d.type == FieldType::Decimal) out += " DECIMALS=\"" + std::to_string(d.scale) + "\" WIDTH=\"18\"";
        if (d.type == FieldType::Memo) out += " SUBTYPE=\"Text\"";
        if (d.required) out += " required=\"true\"";
        out += "/>";
    }
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const auto& r : rows_) {
        // Deleted rows are still in rows_, so they have to be skipped here, along with those
        // marked gone or held.
        if (r.gone || r.held || r.status == UpdateStatus::Deleted) continue;
        out += "<ROW";
        for (size_t i = 0; i < active_.size(); ++i) {
            // A NULL is written as no attribute at all, which sets it apart from an empty text,
            // written as an empty attribute.
            if (active_[i].calculated || fb::IsNull(r.values[i])) continue;
            out += " " + active_[i].name + "=\"" + Escape(Packed(r.values[i], active_[i].type)) + "\"";
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>\n";

    // Written beside the target and renamed into place: a failed save never leaves half a list.
    std::filesystem::path target(path), tmp(path + ".tmp");
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw DataSetError("Não foi possível criar o arquivo \"" + path + "\"");
        f << out;
        // Closing pushes out what is still buffered, so the test after it also catches a disk that
        // filled up at the end.
        f.close();
        if (!f) throw DataSetError("Não foi possível gravar o arquivo \"" + path + "\"");
    }
    std::error_code ec;
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        // The result of the removal does not matter: the exception below is thrown either way.
        std::filesystem::remove(tmp, ec);
        throw DataSetError("Não foi possível criar o arquivo \"" + path + "\"");
    }
}

void DataSet::LoadFromFile(const std::string& path) {
    // The current rows are dropped before the file is read, so a load that fails leaves the
    // dataset closed, not with its former content.
    Close();
    // No network, no external entities, no DTD loading: the file is data, nothing more.
    xmlDocPtr doc =
        xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) throw DataSetError("Não foi possível abrir o arquivo \"" + path + "\"");
    // Frees the document on each way out, including the exceptions thrown further down.
    struct Free {
        xmlDocPtr d;
        ~Free() { xmlFreeDoc(d); }
    } guard{doc};
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || xmlStrcmp(root->name, BAD_CAST "DATAPACKET") != 0)
        throw DataSetError("O arquivo não é um pacote de dados válido: " + path);
    auto attr = [](xmlNodePtr n, const char* name) {
        // xmlGetProp returns an allocated copy that the caller must free. Here a missing attribute
        // and an empty one both come out as an empty text.
        xmlChar* v = xmlGetProp(n, BAD_CAST name);
        std::string s = v ? reinterpret_cast<const char*>(v) : "";
        xmlFree(v);
        return s;
    };
    // Accepts a null parent, so the nested calls below can pass over a missing METADATA or
    // ROWDATA: the loop then simply has nothing to walk.
    auto child = [](xmlNodePtr n, const char* name) -> xmlNodePtr {
        for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0) return c;
        return nullptr;
    };
    std::vector<FieldDef> defs;
    for (xmlNodePtr f = child(child(child(root, "METADATA"), "FIELDS"), "FIELD"); f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE) continue;
        FieldDef d;
        d.name = attr(f, "attrname");
        d.type = TypeOf(attr(f, "fieldtype"), attr(f, "SUBTYPE"));
        std::string w = attr(f, "WIDTH"), dec = attr(f, "DECIMALS");
        // WIDTH is taken for strings alone, because SaveToFile also writes a fixed WIDTH of 18 on
        // decimals.
        if (!w.empty() && d.type == FieldType::String) d.size = std::atoi(w.c_str());
        if (!dec.empty()) d.scale = std::atoi(dec.c_str());
        defs.push_back(d);
    }
    // Declared fields take precedence (calculated ones are kept); the file's define the rest.
    if (defs_.empty()) defs_ = defs;
    // Builds the active fields and an empty row list, which the loop below relies on. It throws if
    // neither the program nor the file defined a field.
    CreateDataSet();
    for (xmlNodePtr r = child(child(root, "ROWDATA"), "ROW"); r; r = r->next) {
        if (r->type != XML_ELEMENT_NODE) continue;
        Row row;
        row.values.resize(active_.size());
        for (size_t i = 0; i < active_.size(); ++i) {
            if (active_[i].calculated) continue;
            // A missing attribute leaves the value NULL, the counterpart of what SaveToFile omits.
            // Attributes that match no active field are ignored.
            xmlChar* v = xmlGetProp(r, BAD_CAST active_[i].name.c_str());
            if (v) row.values[i] = Unpacked(reinterpret_cast<const char*>(v), active_[i]);
            xmlFree(v);
        }
        // Runs after the stored values are in place, because the handler computes from them.
        CalcFields(row.values);
        rows_.push_back(std::move(row));
    }
    // The rows went straight into rows_, so the view that CreateDataSet built over an empty list
    // is rebuilt once at the end.
    RebuildView();
}

}  // namespace data
