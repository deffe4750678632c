// Writes demo/flight_path.cpp: the box field's camera path as four tables of 64 Splinept rows in
// the camera-path recorder's format. Leans on the C++ standard library only.
//
// The view of a row is the matrix with rows X, Y, Z followed by a translation by +P: the eye is at
// -P, it looks along -Z, and Y = X x Z (the recorded basis is mirrored). Rows 0 and 63 are fixed;
// the rows between follow a smooth flight through the field, made from the key frames below.
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int ROWS = 64;

struct V3 {
  double x, y, z;
};

V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 unit(V3 a) { return a * (1.0 / std::sqrt(dot(a, a))); }

// The fixed first and last rows: translation P and the axis rows X, Y, Z.
struct Frame {
  V3 p, x, y, z;
};
const Frame FIRST = {{-126.680, -0.078, 0.000}, {0, 0, 1}, {-0.003, -1.000, 0.000}, {-1.000, 0.003, 0.000}};
const Frame LAST = {{33.221, -55.690, 2.946}, {0.057, -0.008, 0.998}, {0.983, -0.173, -0.057}, {-0.173, -0.985, 0.002}};

// A key frame: the row it falls on, the eye, where it looks, and which way is up on the screen.
struct Key {
  double row;
  V3 eye, look, up;
};

// The flight: backing away from the iris sky and turning round to the field, in at box height
// (most boxes lie below the centre plane), weaving between the beams across the field, climbing
// out of it while looking down on it, and at last turning to look into the sky above. The screen's
// up is the world's -y, as in the recorded rows (projected, it gives the last row's Y as well).
const V3 DOWN = {0, -1, 0};
const Key KEYS[] = {
    {0, {126.680, 0.078, 0.000}, {1.000, -0.003, 0.000}, DOWN},
    {3, {122, -1, 5}, {0.2, -0.05, 1}, DOWN},
    {6, {112, -3, 9}, {-1, -0.1, 0.6}, DOWN},
    {9, {100, -5, 10}, {-1, -0.12, 0.1}, DOWN},
    {14, {78, -8, 8}, {-1, -0.1, -0.3}, DOWN},
    {20, {48, -7, -12}, {-1, -0.05, -0.45}, DOWN},
    {26, {18, -10, -28}, {-1, -0.1, 0.1}, DOWN},
    {32, {-12, -6, -20}, {-0.9, -0.05, 0.6}, DOWN},
    {38, {-38, -9, 2}, {-0.6, -0.05, 1}, DOWN},
    {44, {-52, -5, 28}, {0.3, 0.0, 1}, DOWN},
    {50, {-45, 2, 36}, {0.9, -0.3, -0.3}, DOWN},
    {55, {-36, 18, 22}, {0.6, -0.6, -0.5}, DOWN},
    {59, {-33, 40, 6}, {0.5, 0.3, -0.4}, DOWN},
    {63, {-33.221, 55.690, -2.946}, {0.173, 0.985, -0.002}, DOWN},
};
constexpr int KEY_COUNT = sizeof(KEYS) / sizeof(KEYS[0]);

// Catmull-Rom through four values, u from 0 (at b) to 1 (at c).
V3 catmull_rom(V3 a, V3 b, V3 c, V3 d, double u) {
  double u2 = u * u, u3 = u2 * u;
  return (b * 2.0 + (c - a) * u + (a * 2.0 - b * 5.0 + c * 4.0 - d) * u2 + (b * 3.0 - a - c * 3.0 + d) * u3) * 0.5;
}

// The key frames' member, interpolated at a row; the ends repeat their key.
V3 at_row(double row, V3 Key::*member) {
  int k = 0;
  while (k < KEY_COUNT - 2 && row >= KEYS[k + 1].row) k++;
  const Key& b = KEYS[k];
  const Key& c = KEYS[k + 1];
  const Key& a = KEYS[k > 0 ? k - 1 : 0];
  const Key& d = KEYS[k + 2 < KEY_COUNT ? k + 2 : KEY_COUNT - 1];
  return catmull_rom(a.*member, b.*member, c.*member, d.*member, (row - b.row) / (c.row - b.row));
}

Frame frame_at(int row) {
  if (row == 0) return FIRST;
  if (row == ROWS - 1) return LAST;
  V3 z = unit(at_row(row, &Key::look)) * -1.0;
  V3 up = at_row(row, &Key::up);
  V3 y = unit(up - z * dot(up, z));
  // X = Z x Y makes X x Z = Y: the mirrored basis of the recorded rows.
  V3 x = cross(z, y);
  return {at_row(row, &Key::eye) * -1.0, x, y, z};
}

void write_table(FILE* out, const char* name, V3 Frame::*member) {
  std::fprintf(out, "const Splinept %s[FLIGHT_POINTS] = {\n", name);
  for (int i = 0; i < ROWS; i++) {
    V3 v = frame_at(i).*member;
    std::fprintf(out, "  {%5.2f, {%7.3f, %7.3f, %7.3f}},\n", (double)i, v.x, v.y, v.z);
  }
  std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "demo/flight_path.cpp";
  FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  std::fprintf(out,
               "// The box field's camera path, written by content/flight/make_flight_path: do not edit by hand.\n"
               "// Leans on demo/flight_path.h; rows in the camera-path recorder's format.\n"
               "#include \"demo/flight_path.h\"\n\n");
  write_table(out, "flight_pos", &Frame::p);
  write_table(out, "flight_x", &Frame::x);
  write_table(out, "flight_y", &Frame::y);
  write_table(out, "flight_z", &Frame::z);
  std::fclose(out);
  return 0;
}
