// GLSL programs of the render layer: compiling a stage, linking a program (every failure fatal, with
// the driver's log), using one for the draws that follow, and setting its uniforms by name.
// Leans on nothing; gl/shader_program.cpp holds the driver calls.
#pragma once

enum ShaderStage { SHADER_VERTEX, SHADER_FRAGMENT };

// A compiled shader's handle; a stage that does not compile is fatal, with the driver's log.
unsigned int compile_shader_stage(ShaderStage stage, const char* program_name, const char* source, int length);
// A null source skips that stage.
unsigned int build_shader_program(const char* name, const char* vs_source, int vs_length, const char* fs_source,
                                  int fs_length);
// The program the following draws go through; 0 for none.
void use_shader_program(unsigned int program);
// Uniforms by name: the location is asked once per program and name, and a value the program
// already holds is not sent again.
void set_uniform_int(unsigned int program, const char* name, int value);
void set_uniform_float(unsigned int program, const char* name, float value);
void set_uniform_vec2(unsigned int program, const char* name, float x, float y);
void set_uniform_vec4(unsigned int program, const char* name, float x, float y, float z, float w);
