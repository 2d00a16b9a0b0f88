/*
 * Streams an image into a PNG file row by row, so the whole picture never has to be in memory. The
 * constructor writes the signature and header, WriteRows filters and compresses rows from the top
 * down, and Finish must follow once exactly `height` rows are in. A failure clears m_ok for good,
 * and a file that was not finished is deleted.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Engine {
namespace {

// Compressed bytes are written out in chunks of this size
constexpr size_t kChunkBytes = 64 * 1024;

// PNG stores integers high byte first: 800 becomes 00 00 03 20.
void PutBigEndian(uint8_t* to, uint32_t v) {
    to[0] = uint8_t(v >> 24);
    to[1] = uint8_t(v >> 16);
    to[2] = uint8_t(v >> 8);
    to[3] = uint8_t(v);
}

// Returns the neighbour nearest to a + b - c. With a 10, b 20, c 10 the estimate is 20, so b wins.
// Ties must go to a, then b, as decoders repeat the same choice.
uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

}  // namespace

struct PngWriter::Compressor {
    // Zeroed because deflateInit reads the allocator fields, where null selects zlib's own.
    z_stream stream{};
};

PngWriter::PngWriter(const std::string& path, int width, int height, bool keepAlpha)
    : m_path(path), m_width(width), m_height(height), m_channels(keepAlpha ? 4 : 3) {
    if (width <= 0 || height <= 0) return;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) return;
    // Lets Abandon delete only a file this writer has opened.
    m_opened = true;
    m_zip = new Compressor();
    if (deflateInit(&m_zip->stream, Z_DEFAULT_COMPRESSION) != Z_OK) return;
    size_t stride = size_t(width) * size_t(m_channels);
    m_row.resize(stride);
    // The row above the first one counts as zeros.
    m_previous.assign(stride, 0);
    // One extra byte in front holds the row's filter type.
    m_filtered.resize(stride + 1);
    m_trial.resize(stride + 1);
    m_out.resize(kChunkBytes);
    m_zip->stream.next_out = m_out.data();
    m_zip->stream.avail_out = uInt(m_out.size());

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The last three bytes stay zero: deflate, the standard filters, no interlacing.
    uint8_t header[13] = {};
    PutBigEndian(header, uint32_t(width));
    PutBigEndian(header + 4, uint32_t(height));
    header[8] = 8;                  // bits per channel
    header[9] = keepAlpha ? 6 : 2;  // RGBA or RGB
    m_ok = std::fwrite(kSignature, 1, sizeof kSignature, m_file) == sizeof kSignature &&
           WriteChunk("IHDR", header, sizeof header);
}

PngWriter::~PngWriter() {
    if (m_zip) {
        deflateEnd(&m_zip->stream);
        delete m_zip;
    }
    if (!m_finished) Abandon();
}

// Closes before removing, since Windows may refuse to delete an open file. The destructor can call
// this again after a failed Finish; by then there is nothing left to close or remove.
void PngWriter::Abandon() {
    m_ok = false;
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    if (m_opened) {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        m_opened = false;
    }
}

bool PngWriter::WriteChunk(const char type[4], const uint8_t* data, size_t size) {
    uint8_t length[4];
    PutBigEndian(length, uint32_t(size));
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // IEND has no data, and crc32 given a null pointer would return its start value and lose the
    // sum over the type.
    if (size) crc = crc32(crc, data, uInt(size));
    uint8_t check[4];
    PutBigEndian(check, uint32_t(crc));
    return std::fwrite(length, 1, 4, m_file) == 4 && std::fwrite(type, 1, 4, m_file) == 4 &&
           (size == 0 || std::fwrite(data, 1, size, m_file) == size) && std::fwrite(check, 1, 4, m_file) == 4;
}

// Each row takes the filter whose bytes come out smallest as signed numbers (the usual
// heuristic: small differences compress best)
void PngWriter::FilterRow(const uint8_t* row) {
    const size_t n = m_row.size();
    const int bpp = m_channels;
    const uint8_t* up = m_previous.data();
    uint64_t best = UINT64_MAX;
    for (uint8_t type = 0; type < 5; ++type) {
        uint8_t* out = m_trial.data() + 1;
        uint64_t cost = 0;
        for (size_t i = 0; i < n; ++i) {
            // The left neighbour is a whole pixel back, so red is predicted from red; before the
            // row's start it is 0.
            int a = i >= size_t(bpp) ? row[i - size_t(bpp)] : 0;
            int b = up[i];
            int c = i >= size_t(bpp) ? up[i - size_t(bpp)] : 0;
            uint8_t predicted = 0;
            switch (type) {
                case 1: predicted = uint8_t(a); break;
                case 2: predicted = uint8_t(b); break;
                case 3: predicted = uint8_t((a + b) / 2); break;
                case 4: predicted = Paeth(a, b, c); break;
                default: break;
            }
            // Wraps modulo 256: 5 - 250 is stored as 11, and the decoder's 250 + 11 wraps back to
            // 5.
            uint8_t v = uint8_t(row[i] - predicted);
            out[i] = v;
            cost += uint64_t(std::abs(int(int8_t(v))));
        }
        // Type 0 is always accepted first, so m_filtered gets filled; on a tie the lower type
        // stays.
        if (cost < best) {
            best = cost;
            m_trial[0] = type;
            std::swap(m_trial, m_filtered);
        }
    }
}

bool PngWriter::Deflate(const uint8_t* data, size_t size, bool last) {
    z_stream& z = m_zip->stream;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    for (;;) {
        int result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) return false;
        // Until the last call, output is written only when the buffer is full, so many rows can
        // share one IDAT chunk.
        if (z.avail_out == 0 || (last && result == Z_STREAM_END)) {
            size_t used = m_out.size() - z.avail_out;
            if (used && !WriteChunk("IDAT", m_out.data(), used)) return false;
            z.next_out = m_out.data();
            z.avail_out = uInt(m_out.size());
        }
        // Finishing may take several rounds, until zlib reports the stream's end; otherwise the
        // call is done when its input is used up.
        if (last ? result == Z_STREAM_END : z.avail_in == 0) return true;
    }
}

bool PngWriter::WriteRows(const Color32* rows, int count) {
    if (!m_ok || count < 0 || m_rowsWritten + count > m_height) return m_ok = false;
    for (int r = 0; r < count; ++r) {
        const Color32* source = rows + size_t(r) * size_t(m_width);
        if (m_channels == 4) {
            // Relies on Color32 being four bytes in r, g, b, a order.
            std::memcpy(m_row.data(), source, m_row.size());
        } else {
            uint8_t* to = m_row.data();
            for (int x = 0; x < m_width; ++x, to += 3) {
                to[0] = source[x].r;
                to[1] = source[x].g;
                to[2] = source[x].b;
            }
        }
        FilterRow(m_row.data());
        // The next row is predicted from this one's unfiltered bytes, so the raw row becomes
        // m_previous.
        std::swap(m_row, m_previous);
        if (!Deflate(m_filtered.data(), m_filtered.size(), false)) return m_ok = false;
        ++m_rowsWritten;
    }
    return true;
}

bool PngWriter::Finish() {
    if (m_finished) return m_ok;
    if (!m_ok || m_rowsWritten != m_height || !Deflate(nullptr, 0, true) || !WriteChunk("IEND", nullptr, 0)) {
        Abandon();
        return false;
    }
    // Closing flushes buffered bytes, so a full disk may show up only here. The handle is invalid
    // afterwards even on failure, hence cleared before Abandon.
    bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!closed) {
        Abandon();
        return false;
    }
    m_finished = true;
    return true;
}

}  // namespace Engine
