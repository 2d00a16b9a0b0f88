#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// Writes a PNG file a few rows at a time: the rows are filtered and compressed as they come, so
// a large picture needs no second full-size buffer while it is written (a 1080x1920 screenshot
// held by the writer costs two rows and the compressor's state, about a third of a megabyte).
// Colour without alpha is written as RGB, with alpha as RGBA.
class PngWriter {
public:
    PngWriter(const std::string& path, int width, int height, bool keepAlpha);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // False once anything failed (the file could not be opened or written, a bad size)
    bool Ok() const { return m_ok; }
    // `count` rows of `width` pixels each, the next ones from the top
    bool WriteRows(const Color32* rows, int count);
    // Ends the file; true when every row was written and the file is complete. A failed
    // file, or one whose writer is destroyed before this, is removed
    bool Finish();

private:
    void Abandon();
    void FilterRow(const uint8_t* row);
    bool Deflate(const uint8_t* data, size_t size, bool last);
    bool WriteChunk(const char type[4], const uint8_t* data, size_t size);

    std::string m_path;
    std::FILE* m_file = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 4;
    int m_rowsWritten = 0;
    bool m_opened = false;
    bool m_ok = false;
    bool m_finished = false;
    struct Compressor;
    Compressor* m_zip = nullptr;
    std::vector<uint8_t> m_row;       // this row's bytes as stored (RGB or RGBA)
    std::vector<uint8_t> m_previous;  // the row above, as stored; zeros above the first
    std::vector<uint8_t> m_filtered;  // the filter type byte and the filtered row
    std::vector<uint8_t> m_trial;
    std::vector<uint8_t> m_out;  // compressed bytes waiting for their chunk
};

}  // namespace Engine
