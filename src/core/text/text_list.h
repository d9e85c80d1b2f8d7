// A text table by numeric id: every visible text of the client is looked up
// here. The table owns its arrays; the texts belong to the loader that
// inserted them and live until the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

// Ids above this are held sparsely (about 20 MB of arrays at most).
inline constexpr int TEXT_LIST_DENSE_MAX_ID = (1 << 20) - 1;

enum TextInsertResult { TEXT_INSERT_OK = 0, TEXT_INSERT_INVALID_ID = 1, TEXT_INSERT_ALREADY_EXISTS = 2 };

class BCTextList {
 public:
  BCTextList();
  ~BCTextList();
  BCTextList(const BCTextList&) = delete;
  BCTextList& operator=(const BCTextList&) = delete;

  // Makes room for ids 0 .. maxId, all without text (a table that held
  // texts before is emptied first). Ids up to TEXT_LIST_DENSE_MAX_ID live in
  // arrays; the few above it (a damaged or hostile file) in a sparse index,
  // so one huge id costs no more than a small one. Answers 0, leaving the
  // table empty, when maxId is negative or the arrays cannot be allocated.
  // A loader that knows its keys passes the largest one within the dense
  // range as denseMaxId, so the arrays stop there.
  int Init(int maxId, int denseMaxId = TEXT_LIST_DENSE_MAX_ID);
  // Frees the arrays, not the texts.
  void Release();

  // Stores the text for id (the pointer: the text must live as long as the
  // table); an id outside the table or one that already has a text is
  // logged and leaves the table unchanged.
  void Insert(int id, const char* text);
  // As Insert, without the log line: TEXT_INSERT_OK, TEXT_INSERT_INVALID_ID
  // or TEXT_INSERT_ALREADY_EXISTS. Loaders use it to log once per file.
  int TryInsert(int id, const char* text);
  // The text of id, or null. An id outside the table is logged; a table
  // that was never initialised answers null quietly.
  const char* GetText(int id) const;
  // The first text in id order that begins name, without regard to ASCII
  // case.
  const char* FindByPrefix(const char* name) const;
  // The first text in id order equal to name without regard to ASCII case.
  const char* FindText(const char* name) const;
  // A pseudo-random id from 0 to maxId - 1; 0 when maxId is below 1.
  int GetRandomId() const;

  int GetMaxId() const { return m_iMaxId; }
  // Counts every change of the table (made, released, a text stored), so
  // that what was built from its texts can tell when to build again.
  uint32_t GetRevision() const { return m_uRevision; }
  // Ids held in the sparse index (above TEXT_LIST_DENSE_MAX_ID).
  int GetSparseCount() const { return int(m_sparse.size()); }
  // The stored text's length plus one; 0 for an id without text.
  int GetLength(int id) const;

 private:
  struct SparseText {
    const char* pszText;
    int iLength;
  };
  const char* const* Slot(int id) const;

  const char** m_ppTexts;
  int m_iMaxId;
  int m_iDenseMaxId;  // the highest id of the arrays
  std::map<int, SparseText> m_sparse;
  int* m_piLengths;
  uint64_t* m_pReserved;
  uint32_t m_uRevision = 0;
};

// The five process-wide tables.
extern BCTextList g_bcTextList;

// The text of id in the process-wide table, "" when it has none.
const char* TextOf(int id);
// The name between the name-quote texts (1494 and 1495), then the text of
// textId, cut to size as snprintf cuts; answers what snprintf answers.
int FormatQuotedNameText(char* out, size_t size, const char* name, int textId);
extern BCTextList g_bcGameTipList;
extern BCTextList g_bcNon1TextList;
extern BCTextList g_bcNon2TextList;
extern BCTextList g_bcSpareTextList;
