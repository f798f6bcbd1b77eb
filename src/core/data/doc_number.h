#pragma once
#include "core/data/row_stamp.h"

#include <QString>

#include <set>

// Document numbers. A header table numbers its documents 1 to 32767 in
// `tran_no` (unique key). A screen proposes the next number when it opens (and
// when Save starts a new document), and takes it for good only at the first
// save, under a server-wide lock inside the save's transaction: when another
// workstation saved that number meanwhile, the document goes under the next
// free number and the user is told ("Number Changed"). A header is updated in
// place only by the screen that loaded or saved that document itself.
//
// A screen holds one DocNumber per header table and normally saves through
// save_document() (doc_save.h), which runs the steps below in order:
//
//     NamedLock lock(doc.lock_name());   // before the transaction starts
//     Transaction t;
//     const NumberClaim c = doc.claim(number_shown);
//     if (c.number) { ...write header and line under c.number...; t.commit(); }
//     ...release the lock (end of scope)...
//     doc.finish(c);                     // ownership, after the lock
//     tell_number_claim(c);              // the kit tells the user (doc_tell.h)

constexpr int max_doc_number = 32767;

// The highest tran_no of the header table plus one; 1 when it is empty.
int next_doc_number(const QString& header_table);

// What claim() decided for one save.
struct NumberClaim {
    int asked = 0;        // the number the screen showed
    int number = 0;       // the number to save under; 0 when refused
    bool not_a_number = false;  // refused: the screen showed no number from 1 up
    bool update = false;  // the header exists and is this screen's own: update it in place
};

class DocNumber {
public:
    explicit DocNumber(const QString& header_table);

    // The header table, in the schema's spelling.
    const QString& header_table() const { return table_; }

    // A new document: the next free number. The screen owns no document after it.
    int propose();
    // The screen loaded document `number` from the table: it owns it from now
    // on, and its header as it is now is what a save compares (row_stamp.h).
    // Call it before the screen reads the document, or again after the
    // screen itself wrote to the header outside a save (a count on it).
    void opened(int number);
    // The owned header as the screen opened or last saved it; empty when none.
    const RowStamp& loaded() const { return loaded_; }
    // Whether saves under `number` update the stored header in place.
    bool owns(int number) const { return number > 0 && number == owned_; }
    // The document this screen owns; 0 when none.
    int owned() const { return owned_; }
    // Whether this screen saved document `number` as a new one in this run
    // (its first save inserted the header). Only such a document hands values
    // on to the next new one: an old document opened here, saved changed or
    // not, hands on nothing.
    bool made(int number) const { return made_.count(number) > 0; }
    // Leaving the number box: whether it opens the stored document `number`.
    // It does only when the user typed that number (`typed`) or the screen
    // owns it. A number the screen proposed stays a new document even when
    // another workstation saved under it meanwhile: the save moves it on to a
    // free number with "Number Changed" instead of adding to theirs.
    bool may_open(int number, bool typed) const { return number > 0 && (typed || owns(number)); }

    // The server-wide lock a save holds while it claims and writes.
    QString lock_name() const;
    // Decides the number of a save; run it under lock_name() inside the save's
    // transaction. Shows nothing.
    NumberClaim claim(int asked) const;
    // After the save committed (or was refused): the screen owns the saved
    // number, and `stored` is its header as the save left it. Shows nothing:
    // the kit tells the user what the claim says.
    void finish(const NumberClaim& claim, const RowStamp& stored = {});

private:
    QString table_;
    int owned_ = 0;
    std::set<int> made_;
    RowStamp loaded_;
};
