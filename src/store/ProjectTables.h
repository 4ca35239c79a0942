#pragma once

// Where each field of the project in memory is stored: the columns of the
// general-data tables and of the five supply tables, in the order in which
// the save writes them.  Used by the save and by the loaders.

#include "store/DatosProyecto.h"

#include <QString>
#include <variant>
#include <vector>

// What a load does with a Null in a column.
enum class NullRule {
  Fails,      // the field keeps its value and the load reports a failure
  Skipped,    // the field keeps its value, nothing is reported
  EmptyText,  // the field becomes an empty text
  Copper,     // the field becomes 1
  Cleared,    // the field becomes an empty text or 0, nothing is reported
};

using GeneralField =
    std::variant<QString ProjectData::*, qint16 ProjectData::*, double ProjectData::*>;

struct GeneralColumn {
  const char* column;
  GeneralField field;
  NullRule onNull;
};

// DadesVUV without the key and sumacontadors; DadesVUV2 without the key,
// cosinusfilga and projecteinterior (both handled by name by the callers).
const std::vector<GeneralColumn>& dadesVuvColumns();
const std::vector<GeneralColumn>& dadesVuv2Columns();

template <int N>
using SupplyField = std::variant<TextList<N> RegistroDI::*, WholeList<N> RegistroDI::*,
                                 DecimalList<N> RegistroDI::*>;

template <int N>
struct SupplyColumn {
  QString column;
  SupplyField<N> field;
  bool guarded;  // a Null is skipped on load
};

template <int N>
struct SupplyTable {
  TipoContador code;
  const char* table;
  const char* progressComment;
  const char* loaderTitle;
  WholeList<N> RegistroDI::*longitud;
  std::vector<SupplyColumn<N>> columns;
};

const SupplyTable<kCommonServiceCapacity>& serveisComunsTable();
const SupplyTable<kCarParkCapacity>& parkingTable();
const SupplyTable<kCommercialPremisesCapacity>& localComercialTable();
const SupplyTable<kIndustrialPremisesCapacity>& localIndustrialTable();
const SupplyTable<kDwellingCapacity>& vivendaTable();

// The length of the record at row r of class `code` (fails outside the
// class's rows); 0 for a class outside 1..5.
qint16 recordLength(int code, int r);
