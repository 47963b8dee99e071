// SPDX-License-Identifier: MIT
#pragma once
// Report templates (*.rpt): our own XML. A damaged template fails with a
// Finnish message naming the file and line; a missing one names its path.
//
// <report title="...">
//   <page size="A4" orientation="portrait|landscape" marginLeft="20" marginRight="15"
//         marginTop="15" marginBottom="15" font="DejaVu Sans" fontSize="10"/>
//   <data table="LOHKOT">                      the main table, on the plan-table whitelist
//     <join table="VILJA" type="inner|left">   equal fields; a left join keeps rows without a match
//       <on left="LOHKOT.fKeyTamaVuosi" right="VILJA.keyVilja"/>
//     </join>
//     <join table="TILA" type="left"/>           no <on>: the table's first row beside every row
//     <lookup name="LEVITYSTAVAT">             a fixed list, joinable as a table (avain, teksti)
//       <item key="1" text="..."/>
//     </lookup>
//     <filter>{LOHKOT.tauluTamaVuosi}='VILJA'</filter>
//     <sort by="{LOHKOT.Lohko}" order="ascending|descending"/>
//   </data>
//   <formula name="mLappu">''</formula>        named formulas with their defaults
//   <group name="lohko" by="{LOHKOT.keyLohko}"/>
//   <include file="otsikko.rpti"/>             a <reportPart> of bands, formulas and groups
//   <band type="reportHeader|pageHeader|groupHeader|detail|groupFooter|pageFooter|reportFooter"
//         group="lohko" height="8" newPage="true">   (newPage: starts a page unless it is empty)
//     <text x="0" y="0" width="50" height="5" align="left|center|right" size="10"
//     bold="true">Otsikko</text> <field x=".." y=".." width=".." height=".." format="0.0"
//     canGrow="true">{VILJA.lanNimi0}</field>   (canGrow: an empty field takes no room) <line
//     x1="0" y1="0" x2="180" y2="0" width="0.3"/> <box x="0" y="0" width="180" height="10"
//     lineWidth="0.2"/>
//   </band>
// </report>
// Lengths are millimetres; x and y of items are from the band's top left
// inside the margins.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/report/Formula.h"

namespace ralvo::report {

// Where a part of a template came from, for the messages.
struct Source {
  QString file;
  int line = 0;
};

enum class Align { Left, Center, Right };

struct FontSpec {
  QString family;
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct Item {
  enum class Kind { Text, Field, Line, Box };
  Kind kind = Kind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // a line: from (x, y) to (x + w, y + h)
  QString text;                       // a text's words
  Node expr;                          // a field's expression
  QString format;
  Align align = Align::Left;
  bool canGrow = false;
  FontSpec font;
  double lineWidth = 0.2;
  Source where;
};

enum class BandKind {
  ReportHeader,
  PageHeader,
  GroupHeader,
  Detail,
  GroupFooter,
  PageFooter,
  ReportFooter
};

struct Band {
  BandKind kind = BandKind::Detail;
  QString group;
  double height = 0;
  bool newPage = false;  // begins on a fresh page
  std::vector<Item> items;
  Source where;
};

struct JoinDef {
  QString table;
  bool left = false;
  std::vector<std::pair<QString, QString>> on;  // "TABLE.field" pairs
  Source where;
};

struct LookupDef {
  QString name;
  std::vector<std::pair<QString, QString>> items;
  Source where;
};

struct SortDef {
  Node by;
  bool descending = false;
  Source where;
};

struct GroupDef {
  QString name;
  Node by;
  Source where;
};

struct FormulaDef {
  QString name;
  std::optional<Node> value;
  Source where;
};

struct PageSetup {
  double width = 210, height = 297;  // as printed (landscape swaps them)
  bool landscape = false;
  double left = 20, right = 15, top = 15, bottom = 15;
  FontSpec font{QStringLiteral("DejaVu Sans"), 10, false, false};
};

struct Template {
  QString path;
  QString title;
  PageSetup page;
  QString mainTable;
  Source mainWhere;
  std::vector<JoinDef> joins;
  std::vector<LookupDef> lookups;
  std::optional<Node> filter;
  Source filterWhere;
  std::vector<SortDef> sorts;
  std::vector<GroupDef> groups;
  std::vector<FormulaDef> formulas;
  std::vector<Band> bands;
};

// Reads a template file (and its includes, from the same folder), each only
// when a regular file, never waited on and never past a few MiB.
// Throws ralvo::Error: kTemplateNotFound (not a file), kTemplateDamaged (a
// longer file too).
Template loadTemplate(const QString& path);
// The same from bytes; `path` names the file in messages and finds includes.
Template parseTemplate(const QByteArray& xml, const QString& path);

// "Raporttipohja <file> on virheellinen rivillä <line>: <what>"
QString damagedMessage(const Source& where, const QString& what);

}  // namespace ralvo::report
