// The record layer on both kinds of database: table creation, pending
// records and commit, selections, the cursor and the typed getters.
#include "enzymedb/caccessdatabase.h"

#include <algorithm>
#include <typeinfo>

#include "dbfixture.h"
#include "enzymedb/cdatabaseexception.h"

namespace enzymedb_test {
namespace {

// Exercises CAccessDatabase on a fresh database in a temporary folder; the parameterised tests run
// once per database kind, and one more covers the older format alone. A record is made pending by
// NewRecord, filled by the setters and written by Commit, after which FindRecord opens the cursor
// that the getters read. Results are judged by return value and by LastError() together, since a
// fallback such as 0 or an empty text can also be a real value. Holds compares the exact dynamic
// type, so a derived exception does not pass for its base class.
template <typename Failure>
bool Holds(const std::shared_ptr<const rb::RuntimeException>& error) {
  return error && typeid(*error) == typeid(Failure);
}

class AccessDatabaseTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { db = NewDatabase(GetParam(), folder.File("records.db")); }

  // Table "t" keyed by integer "id" with columns name (text), data (blob),
  // num (integer) and real (double).
  void CreateSampleTable(CAccessDatabase& table) {
    // A failing ASSERT leaves only this helper, not the test that called it, so the test would run
    // on with an incomplete table.
    ASSERT_TRUE(table.Create(db, "t", "id", "integer"));
    ASSERT_TRUE(table.AddColumn("name", "text"));
    ASSERT_TRUE(table.AddColumn("data", "blob"));
    ASSERT_TRUE(table.AddColumn("num", "integer"));
    ASSERT_TRUE(table.AddColumn("real", "double"));
  }

  void AddNamed(CAccessDatabase& table, int32_t id, const std::string& name) {
    table.NewRecord(id);
    table.SetValue(id, "name", name);
    table.Commit(id);
    // The message is evaluated only when the check fails, that is when LastError() is not null, so
    // the dereference cannot meet a null pointer.
    ASSERT_EQ(table.LastError(), nullptr) << table.LastError()->Message();
  }

  // Members are destroyed in reverse order, so the fixture lets go of db before the folder that
  // holds its file.
  TempFolder folder;
  std::shared_ptr<rb::Database> db;
};

struct DeclarationCase {
  const char* keyType;
  const char* columnType;
  const char* sql;  // declared columns on the SQL database
  const char* old;  // on the older format
};

TEST_P(AccessDatabaseTest, CreateAndAddColumnDeclareTypesByKind) {
  // The SQL database keeps the type as spelled and marks the key as primary. The older format
  // turns text and blob into varchar whatever their case, keeps integer and double, and has no
  // primary key.
  const DeclarationCase cases[] = {
      {"text", "blob", "k text pk, c blob", "k varchar, c varchar"},
      {"TEXT", "Text", "k TEXT pk, c Text", "k varchar, c varchar"},
      {"integer", "integer", "k integer pk, c integer", "k integer, c integer"},
      {"varchar", "double", "k varchar pk, c double", "k varchar, c double"},
  };
  for (const auto& c : cases) {
    CAccessDatabase table;
    // The table name is the same in every pass, so each Create also has to replace the table of
    // the pass before.
    ASSERT_TRUE(table.Create(db, "decl", "k", c.keyType)) << c.keyType;
    ASSERT_TRUE(table.AddColumn("c", c.columnType)) << c.columnType;
    EXPECT_EQ(table.LastError(), nullptr);
    EXPECT_EQ(DeclaredColumns(*db, "decl"), GetParam() == Kind::Sql ? c.sql : c.old) << c.keyType;
    EXPECT_EQ(table.UsesOldFormat(), GetParam() == Kind::OldFormat);
  }
}

TEST_P(AccessDatabaseTest, CreateDropsTheOldTableAndItsRecords) {
  CAccessDatabase table;
  CreateSampleTable(table);
  AddNamed(table, 1, "first");
  ASSERT_TRUE(table.Create(db, "t", "id", "integer"));
  EXPECT_EQ(table.LastError(), nullptr);
  // An empty RecordKey selects every record, so 0 means that the new table has no rows, not just
  // that record 1 is missing.
  EXPECT_EQ(table.FindRecord(RecordKey()), 0);
  EXPECT_EQ(DeclaredColumns(*db, "t"), GetParam() == Kind::Sql ? "id integer pk" : "id integer");
}

TEST_P(AccessDatabaseTest, FailedCreateKeepsTheDatabaseError) {
  CAccessDatabase table;
  // Names beginning with sqlite_ are reserved, so the create statement fails.
  EXPECT_FALSE(table.Create(db, "sqlite_reserved", "id", "integer"));
  ASSERT_TRUE(Holds<CDatabaseException>(table.LastError()));
  EXPECT_EQ(table.LastError()->ErrorNumber(), db->ErrorCode());
  EXPECT_NE(table.LastError()->ErrorNumber(), 0);
  EXPECT_EQ(table.LastError()->Message(), db->ErrorMessage());
  // The failed Create left no table behind, so adding a column to it must fail in the database as
  // well.
  EXPECT_FALSE(table.AddColumn("name", "text"));
  EXPECT_TRUE(Holds<CDatabaseException>(table.LastError()));
}

TEST_P(AccessDatabaseTest, WithoutDatabaseEveryStatementFailsAsNilObject) {
  CAccessDatabase fresh;
  EXPECT_FALSE(fresh.AddColumn("name", "text"));
  EXPECT_TRUE(Holds<rb::NilObjectException>(fresh.LastError()));
  EXPECT_FALSE(fresh.Create(nullptr, "t", "id", "integer"));
  EXPECT_TRUE(Holds<rb::NilObjectException>(fresh.LastError()));
  // -1 marks a selection that failed, as opposed to 0 for one that ran and found nothing.
  EXPECT_EQ(fresh.FindRecord(RecordKey()), -1);
  EXPECT_TRUE(Holds<rb::NilObjectException>(fresh.LastError()));
  EXPECT_TRUE(fresh.IsEOF());
}

TEST_P(AccessDatabaseTest, NewRecordFailureValueFollowsTheKeyType) {
  CAccessDatabase fresh;
  // No key type has been set yet, so there is no type to hold the 5 in: the result is nil and the
  // error is a plain RuntimeException without text.
  RecordKey result = fresh.NewRecord(5);
  EXPECT_TRUE(result.IsNil());
  ASSERT_TRUE(Holds<rb::RuntimeException>(fresh.LastError()));
  EXPECT_EQ(fresh.LastError()->Message(), "");

  CAccessDatabase blobKeyed;
  blobKeyed.SetDatabase(db, "b", "k", "blob");
  // The older format declares blob keys as varchar, which it can hold.
  if (GetParam() == Kind::Sql) {
    EXPECT_TRUE(blobKeyed.NewRecord("x").IsNil());
    EXPECT_TRUE(Holds<rb::RuntimeException>(blobKeyed.LastError()));
  } else {
    EXPECT_EQ(blobKeyed.NewRecord("x").ToText(), "x");
    EXPECT_EQ(blobKeyed.LastError(), nullptr);
  }
}

TEST_P(AccessDatabaseTest, KeyTypesMatchIgnoringCase) {
  CAccessDatabase table;
  ASSERT_TRUE(table.Create(db, "upper", "id", "INTEGER"));
  ASSERT_TRUE(table.AddColumn("name", "text"));
  // The key is given as text here and as a number below; both must reach the same pending record,
  // or Commit(12) would write nothing.
  EXPECT_EQ(table.NewRecord("12").ToText(), "12");
  table.SetValue(12, "name", "twelve");
  table.Commit(12);
  ASSERT_EQ(table.LastError(), nullptr);
  EXPECT_EQ(table.FindRecord("12"), 1);
  EXPECT_EQ(table.GetIntegerValue("id"), 12);
  EXPECT_EQ(table.GetValue("name"), "twelve");
}

TEST_P(AccessDatabaseTest, SecondNewRecordReplacesThePendingRecord) {
  CAccessDatabase table;
  CreateSampleTable(table);
  table.NewRecord(1);
  table.SetValue(1, "name", "lost");
  // Starting record 1 again throws away the name set above. The committed row therefore has a NULL
  // name, which reads as an empty text without an error.
  table.NewRecord(1);
  table.Commit(1);
  ASSERT_EQ(table.LastError(), nullptr);
  ASSERT_EQ(table.FindRecord(1), 1);
  EXPECT_EQ(table.GetValue("name"), "");
  EXPECT_EQ(table.LastError(), nullptr);
}

TEST_P(AccessDatabaseTest, WritesWithoutPendingRecordChangeNothing) {
  CAccessDatabase table;
  CreateSampleTable(table);
  // A setter for a key that has no pending record is ignored without an error; the count of 0 at
  // the end shows that no row was made on the way.
  table.SetValue(3, "name", "x");
  EXPECT_EQ(table.LastError(), nullptr);
  table.SetIntegerValue(3, "num", 1);
  table.SetBlobValue(3, "data", "b");
  table.SetDoubleValue(3, "real", 1.5);
  table.Commit(3);
  EXPECT_EQ(table.LastError(), nullptr);
  EXPECT_EQ(table.FindRecord(RecordKey()), 0);
}

// A failed insert must be reported even though the commit after it succeeds.
TEST_P(AccessDatabaseTest, CommitReportsAFailedInsertAndForgetsTheRecord) {
  CAccessDatabase table;
  ASSERT_TRUE(table.Create(db, "u", "id", "integer"));
  ASSERT_TRUE(table.AddColumn("name", "text"));
  // The index makes the database itself refuse the second insert: key 2 is new, but its name
  // repeats that of record 1.
  db->SQLExecute("create unique index u_name on u (name)");
  ASSERT_FALSE(db->Error()) << db->ErrorMessage();
  AddNamed(table, 1, "same");

  table.NewRecord(2);
  table.SetValue(2, "name", "same");
  table.Commit(2);
  ASSERT_TRUE(Holds<CDatabaseException>(table.LastError()));
  EXPECT_EQ(table.LastError()->ErrorNumber(), 19);  // constraint violation
  EXPECT_NE(table.LastError()->Message().find("UNIQUE"), std::string::npos) << table.LastError()->Message();

  table.Commit(2);  // the failed record is gone: nothing to do
  EXPECT_EQ(table.LastError(), nullptr);
  EXPECT_EQ(table.FindRecord(RecordKey()), 1);
}

TEST_P(AccessDatabaseTest, CloseDiscardsPendingRecordsAndTheCursor) {
  CAccessDatabase table;
  CreateSampleTable(table);
  AddNamed(table, 1, "kept");
  // The cursor stands on a row before Close, so the IsEOF check below proves that Close dropped
  // it.
  ASSERT_EQ(table.FindRecord(RecordKey()), 1);
  table.NewRecord(2);
  table.Close();
  EXPECT_TRUE(table.IsEOF());
  table.SetValue(2, "name", "x");
  EXPECT_EQ(table.LastError(), nullptr);

  table.Open(db, "t", "id", "integer");
  // Opening the same table again must not bring record 2 back: Commit finds nothing pending, and
  // the count stays at 1.
  table.Commit(2);
  EXPECT_EQ(table.LastError(), nullptr);
  EXPECT_EQ(table.FindRecord(RecordKey()), 1);
  EXPECT_EQ(table.GetValue("name"), "kept");
}

TEST_P(AccessDatabaseTest, ClearNeverTouchesLastError) {
  CAccessDatabase table;
  table.Open(db, "missing", "id", "integer");
  // No selection has run, so this read fails and leaves an error for Clear to preserve. The check
  // after Clear compares pointers, so even an equal new error would fail it.
  EXPECT_EQ(table.GetValue("name"), "");
  auto failure = table.LastError();
  ASSERT_TRUE(Holds<rb::NilObjectException>(failure));
  table.Clear();  // dropping a missing table fails quietly
  EXPECT_EQ(table.LastError(), failure);
}

TEST_P(AccessDatabaseTest, WalkEveryRecord) {
  CAccessDatabase table;
  CreateSampleTable(table);
  for (int32_t id : {5, 6, 7}) AddNamed(table, id, "n" + std::to_string(id));
  ASSERT_EQ(table.FindRecord(RecordKey()), 3);
  // FindRecord already stands on the first row, so that row is read before the first NextRecord;
  // otherwise it would be skipped. The names are sorted afterwards because the selection promises
  // no order.
  std::vector<std::string> names{table.GetValue("name")};
  while (table.NextRecord()) names.push_back(table.GetValue("name"));
  EXPECT_EQ(table.LastError(), nullptr);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"n5", "n6", "n7"}));
  EXPECT_TRUE(table.IsEOF());
  // Stepping on past the end stays false and is not an error.
  EXPECT_FALSE(table.NextRecord());
  EXPECT_EQ(table.LastError(), nullptr);
}

TEST_P(AccessDatabaseTest, KeyWithoutRecordFindsNothing) {
  CAccessDatabase table;
  CreateSampleTable(table);
  AddNamed(table, 1, "one");
  // The cast gives null on the SQL database. On the older format the log is emptied, so that only
  // the statements of the next FindRecord are counted.
  auto* old = dynamic_cast<OldFormatDouble*>(db.get());
  if (old) old->selections.clear();
  EXPECT_EQ(table.FindRecord(99), 0);
  EXPECT_EQ(table.LastError(), nullptr);
  EXPECT_TRUE(table.IsEOF());
  EXPECT_FALSE(table.NextRecord());
  // The older format counts first and runs no selection for a count of 0.
  if (old) {
    EXPECT_EQ(old->selections.size(), 1u);
  }
}

TEST_P(AccessDatabaseTest, TextKeysAreBoundNeverSpliced) {
  // Besides quotes and SQL text, the keys include % and _, which would match other rows under
  // LIKE, and the empty text, which must stay a key of its own and not act as the empty RecordKey
  // that selects everything.
  const std::string keys[] = {"O'Brien", "a\"b", "x'; drop table k; --", "%", "_", "' or '1'='1", ""};
  CAccessDatabase table;
  ASSERT_TRUE(table.Create(db, "k", "key", "text"));
  ASSERT_TRUE(table.AddColumn("value", "text"));
  for (const auto& key : keys) {
    table.NewRecord(key);
    table.SetValue(key, "value", "value of " + key);
    table.Commit(key);
    ASSERT_EQ(table.LastError(), nullptr) << key;
  }
  for (const auto& key : keys) {
    EXPECT_EQ(table.FindRecord(key), 1) << key;
    EXPECT_EQ(table.GetValue("value"), "value of " + key);
  }
  // Text keys, unlike column and type names, are compared with regard to case.
  EXPECT_EQ(table.FindRecord("O'BRIEN"), 0);
  EXPECT_EQ(table.FindRecord(RecordKey()), static_cast<int32_t>(std::size(keys)));
}

TEST_P(AccessDatabaseTest, MissingTableFailsAndClosesThePreviousCursor) {
  CAccessDatabase table;
  CreateSampleTable(table);
  AddNamed(table, 1, "one");
  // A row of the first table is current here, so a failed selection that left the cursor open
  // would still offer that row under the new table's name.
  ASSERT_EQ(table.FindRecord(1), 1);
  table.Open(db, "nowhere", "id", "integer");
  EXPECT_EQ(table.FindRecord(1), -1);
  ASSERT_TRUE(Holds<CDatabaseException>(table.LastError()));
  EXPECT_NE(table.LastError()->Message().find("no such table"), std::string::npos);
  EXPECT_TRUE(table.IsEOF());
}

TEST_P(AccessDatabaseTest, GettersReportMissingCursorsAndColumns) {
  CAccessDatabase table;
  CreateSampleTable(table);
  // The table is open but nothing has been selected, so each getter returns the empty value of its
  // type and reports the missing cursor.
  EXPECT_EQ(table.GetValue("name"), "");
  EXPECT_TRUE(Holds<rb::NilObjectException>(table.LastError()));
  EXPECT_EQ(table.GetIntegerValue("num"), 0);
  EXPECT_EQ(table.GetBlobValue("data"), "");
  EXPECT_EQ(table.GetDoubleValue("real"), 0.0);
  EXPECT_TRUE(Holds<rb::NilObjectException>(table.LastError()));

  AddNamed(table, 1, "one");
  ASSERT_EQ(table.FindRecord(1), 1);
  // With a row current, an unknown column gives the same 0 and the same error type as a missing
  // cursor.
  EXPECT_EQ(table.GetIntegerValue("nocolumn"), 0);
  EXPECT_TRUE(Holds<rb::NilObjectException>(table.LastError()));
  EXPECT_EQ(table.GetValue("NAME"), "one");  // column names ignore case
  // The successful read clears the error that the unknown column left.
  EXPECT_EQ(table.LastError(), nullptr);
}

TEST_P(AccessDatabaseTest, ValuesAndNullsReadBackByType) {
  CAccessDatabase table;
  CreateSampleTable(table);
  // The length is given because the bytes begin with a zero, at which a plain C string would end
  // and leave the text empty.
  const std::string bytes("\x00\x01\xff\x80", 4);
  table.NewRecord(1);
  table.SetValue(1, "name", "caf\xC3\xA9");
  table.SetBlobValue(1, "data", bytes);
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  table.SetIntegerValue(1, "num", -2147483647 - 1);
  table.SetDoubleValue(1, "real", 2.5);
  table.Commit(1);
  table.NewRecord(2);  // only its key: every other column is NULL
  table.Commit(2);
  ASSERT_EQ(table.LastError(), nullptr);

  ASSERT_EQ(table.FindRecord(1), 1);
  EXPECT_EQ(table.GetValue("name"), "caf\xC3\xA9");
  EXPECT_EQ(table.GetBlobValue("data"), bytes);
  EXPECT_EQ(table.GetIntegerValue("num"), -2147483647 - 1);
  EXPECT_EQ(table.GetDoubleValue("real"), 2.5);

  EXPECT_TRUE(table.HoldsValue("name"));

  // A NULL text, blob or real reads as none; a NULL integer is no number,
  // and reading it fails. HoldsValue tells NULL from an empty text.
  ASSERT_EQ(table.FindRecord(2), 1);
  EXPECT_EQ(table.GetValue("name"), "");
  EXPECT_EQ(table.GetBlobValue("data"), "");
  EXPECT_EQ(table.GetDoubleValue("real"), 0.0);
  EXPECT_EQ(table.LastError(), nullptr);
  EXPECT_FALSE(table.HoldsValue("name"));
  EXPECT_EQ(table.LastError(), nullptr);
  // The 0 is only a fallback here; LastError() is what tells this NULL from a stored 0.
  EXPECT_EQ(table.GetIntegerValue("num"), 0);
  ASSERT_NE(table.LastError(), nullptr);
  EXPECT_EQ(table.LastError()->Message(), "num holds no value");
  // The empty text is written by a direct statement, and the record is then selected again so that
  // the cursor reads the changed row.
  db->SQLExecute("update t set name = '' where id = 2");
  ASSERT_EQ(table.FindRecord(2), 1);
  EXPECT_TRUE(table.HoldsValue("name"));
  // HoldsValue is false for an unknown column as it is for NULL, but only the unknown column sets
  // an error.
  EXPECT_FALSE(table.HoldsValue("nocolumn"));
  EXPECT_TRUE(Holds<rb::NilObjectException>(table.LastError()));
}

// An integer column may hold any value SQLite stores. Only an integer of
// 32 bits reads: anything else fails the read with the value as stored,
// where a conversion would make a number up (NULL as 0, 'abc' as 0, 3.7 as
// 3, '3 bases' as 3, 4294967299 as 2147483647).
TEST_P(AccessDatabaseTest, IntegerGettersReadOnlyIntegersOf32Bits) {
  struct Case {
    const char* stored;  // an SQL literal
    int32_t read;
    const char* failure;  // "" when the value reads
  };
  // Texts that cannot become numbers stay texts despite the column type. In the messages a line
  // break appears as \x0a and a long text keeps only its head and tail around an ellipsis, so each
  // failure stays one short line.
  const Case cases[] = {
      {"12", 12, ""},
      {"-2147483648", -2147483647 - 1, ""},
      {"2147483647", 2147483647, ""},
      {"NULL", 0, "num holds no value"},
      {"'12'", 12, ""},  // the column's integer affinity stores a text that is a number as the number
      {"4.0", 4, ""},    // and a real without fraction as an integer
      {"2147483648", 0, "num 2147483648 lies outside the 32-bit range"},
      {"4294967299", 0, "num 4294967299 lies outside the 32-bit range"},
      {"9223372036854775807", 0, "num 9223372036854775807 lies outside the 32-bit range"},
      {"-2147483649", 0, "num -2147483649 lies outside the 32-bit range"},
      {"'abc'", 0, "num holds the text 'abc', which is no integer"},
      {"'3 bases'", 0, "num holds the text '3 bases', which is no integer"},
      {"'x'", 0, "num holds the text 'x', which is no integer"},
      {"''", 0, "num holds the text '', which is no integer"},
      {"'two' || char(10) || 'lines'", 0, "num holds the text 'two\\x0alines', which is no integer"},
      {"printf('%.*c', 100, 'a')", 0,
       "num holds the text 'aaaaaaaaaaaaaaaaaaaa\u2026aaaaaaaaaaaaaaaaaaa', which is no integer"},
      {"3.7", 0, "num holds the real number 3.7, which is no integer"},
      {"-0.5", 0, "num holds the real number -0.5, which is no integer"},
      {"x'0102'", 0, "num holds a blob of 2 bytes, which is no integer"},
  };
  CAccessDatabase table;
  CreateSampleTable(table);
  AddNamed(table, 1, "one");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The literal is pasted into the statement so that SQLite evaluates it: NULL, a blob or a
    // number beyond 32 bits could not pass through SetIntegerValue.
    db->SQLExecute(std::string("update t set num = ") + c.stored + " where id = 1");
    ASSERT_FALSE(db->Error()) << db->ErrorMessage();
    // Each pass selects the record anew, since the update happened behind the cursor's back.
    ASSERT_EQ(table.FindRecord(1), 1);
    EXPECT_EQ(table.GetIntegerValue("num"), c.read);
    if (*c.failure == '\0') {
      EXPECT_EQ(table.LastError(), nullptr);
    } else {
      ASSERT_NE(table.LastError(), nullptr);
      EXPECT_EQ(table.LastError()->Message(), c.failure);
    }
  }
}

// A catalogue may lack a table of comments, help links or vendors: such a
// table reads as no record, while one that cannot be read fails.
TEST_P(AccessDatabaseTest, EveryRecordOfATableAFileMayLack) {
  CAccessDatabase table;
  CreateSampleTable(table);
  AddNamed(table, 1, "one");
  AddNamed(table, 2, "two");
  EXPECT_EQ(table.FindEveryRecordIfPresent(), 2);
  // After a successful selection there is no error to quote, so the text ends without a reason;
  // once the database is closed, the same call adds the error message after a colon.
  EXPECT_EQ(table.ReadFailure("sample"), "the sample table t cannot be read");

  CAccessDatabase missing;
  missing.Open(db, "absent", "id", "integer");
  // FindRecord answers -1 with an error for a missing table, whereas this call answers 0 and
  // leaves no error.
  EXPECT_EQ(missing.FindEveryRecordIfPresent(), 0);
  EXPECT_EQ(missing.LastError(), nullptr);
  EXPECT_TRUE(missing.IsEOF());

  // Both table objects use this database, so closing it makes the present and the absent table
  // fail alike.
  db->Close();
  EXPECT_EQ(table.FindEveryRecordIfPresent(), -1);
  EXPECT_NE(table.LastError(), nullptr);
  EXPECT_EQ(table.ReadFailure("sample"), "the sample table t cannot be read: The database is not connected");
  EXPECT_EQ(missing.FindEveryRecordIfPresent(), -1) << "unconnected, no table can be told missing";
}

TEST_P(AccessDatabaseTest, RangeSelectionBindsItsValues) {
  CAccessDatabase table;
  CreateSampleTable(table);
  // 99 and 200 lie just outside the range and 100 and 199 just inside: the lower bound is included
  // and the upper is not, which leaves 100, 150 and 199.
  for (int32_t id : {99, 100, 150, 199, 200}) AddNamed(table, id, "n");
  std::vector<CComparison> range = {{"id", CComparison::Op::AtLeast, rb::DatabaseValue::Integer(100)},
                                    {"id", CComparison::Op::LessThan, rb::DatabaseValue::Integer(200)}};
  EXPECT_EQ(table.SQLSelect("*", range), 3);
  EXPECT_EQ(table.SQLSelect("id, name", range), 3);
  // All rows carry the same name, so the check holds whichever row comes first.
  EXPECT_EQ(table.GetValue("name"), "n");
}

// The generator's text becomes part of each test name, so GoogleTest needs it to be unique per
// kind and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothKinds, AccessDatabaseTest, ::testing::Values(Kind::Sql, Kind::OldFormat),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST(AccessDatabaseOldFormat, RowQueryWithoutResultCountsMinusOne) {
  TempFolder folder;
  auto db = NewDatabase(Kind::OldFormat, folder.File("old.db"));
  CAccessDatabase table;
  ASSERT_TRUE(table.Create(db, "t", "id", "integer"));
  table.NewRecord(1);
  table.Commit(1);
  // The static_cast is valid only because this database was made as Kind::OldFormat; a
  // parameterised test would need the checked cast.
  static_cast<OldFormatDouble&>(*db).loseRowQueries = true;
  // Record 1 exists, so -1 can only come from the lost row query. Unlike the other failures it
  // sets no error, so callers must look at the count as well as at LastError().
  EXPECT_EQ(table.FindRecord(1), -1);
  EXPECT_EQ(table.LastError(), nullptr);
  EXPECT_TRUE(table.IsEOF());
}

}  // namespace
}  // namespace enzymedb_test
