// SPDX-License-Identifier: MIT
#pragma once
// A list row that sorts by its text in Finnish order without regard to case,
// for the lists that keep their rows sorted.

#include <QCollatorSortKey>
#include <QListWidgetItem>
#include <optional>

namespace ralvo {

class LajiteltuRivi : public QListWidgetItem {
 public:
  LajiteltuRivi(const QString& teksti, int itemData);
  bool operator<(const QListWidgetItem& toinen) const override;
  QVariant data(int role) const override;
  void setData(int role, const QVariant& value) override;
  QListWidgetItem* clone() const override;
#ifndef QT_NO_DATASTREAM
  void write(QDataStream& out) const override;
#endif
  // Whether the row has had no data but its text and item data: then it has
  // no font, icon or check box of its own.
  bool vainTeksti() const {
    return vainTeksti_;
  }

 private:
  bool vainTeksti_ = true;
  // The text and the item data the row is made with are kept here rather
  // than in Qt's list of the row's roles, whose growth costs an allocation
  // and a copy for each of a farm's thousands of rows. The text is set here
  // too while the row is in no list (there is no one to tell); in a list,
  // a new text or item data goes to Qt, which tells the list.
  std::optional<QVariant> teksti_;
  std::optional<int> itemData_;
  // The text's sort key, made when first compared: a row added to a long
  // list is compared with a dozen others, each of them many times over.
  const QCollatorSortKey& avain() const;
  mutable std::optional<QCollatorSortKey> avain_;
};

// The rows' order: Finnish, without regard to case, as the list sorts them
// (negative, 0 or positive).
int vertaaRivejaJarjestyksessa(QStringView a, QStringView b);

// Adds a row to a sorted list at its place; the new row.
QListWidgetItem* lisaaLajiteltuna(QListWidget* lista, const QString& teksti, int itemData);

// Holds a sorted list's sorting while many rows are added to it and retexted,
// and sorts it once when it ends, into the order the list would have given
// them one at a time: a row goes before those that sort equal with it, so of
// equal rows the one added last comes first. The rows lisaaLajiteltuna adds
// meanwhile enter the list only then, each once, in their place.
class PidattyLajittelu {
 public:
  explicit PidattyLajittelu(QListWidget* lista);
  ~PidattyLajittelu();
  PidattyLajittelu(const PidattyLajittelu&) = delete;
  PidattyLajittelu& operator=(const PidattyLajittelu&) = delete;

 private:
  QListWidget* lista_;
};

}  // namespace ralvo
