#pragma once

#include <QString>

// The texts of a row's columns, held one after another in a single string, so that a row costs
// one heap block however many texts it has: a search lists hundreds of thousands of rows, and
// memory touched for the first time is a large share of its time. Each text is stored behind
// its length, split over two characters, so a text may hold any character and be of any length
// below 2^32.
class PackedTexts {
  public:
    // The characters that hold a text's length.
    static constexpr qsizetype LengthChars = 2;

    // Appends a text. Appending to an empty store first makes room for expectedLength
    // characters, what the whole store is likely to need, so that texts appended one by one
    // after it fill that one block.
    void Append(const QString& text, qsizetype expectedLength);
    int Count() const;
    // The text at the index, the first being 0; empty where there is none.
    QString At(int index) const;
    // Keeps the first count texts.
    void KeepFirst(int count);
    // Characters held, lengths included.
    qsizetype Length() const { return packed_.size(); }

  private:
    // Where the text at the index starts with its length; Length() where there is none.
    qsizetype StartOf(int index) const;
    qsizetype LengthAt(qsizetype start) const;

    QString packed_;
};
