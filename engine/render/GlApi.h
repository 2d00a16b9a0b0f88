#pragma once

// The OpenGL 3.3 core entry points the renderer uses, loaded through SDL once a context is
// current. Types and constants come from the Khronos header; no loader library is needed.
#include <GL/glcorearb.h>

namespace Engine::GL {

#define SW_GL_FUNCTIONS(X) \
    X(PFNGLGETSTRINGPROC, GetString, glGetString) \
    X(PFNGLGETERRORPROC, GetError, glGetError) \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv) \
    X(PFNGLFINISHPROC, Finish, glFinish) \
    X(PFNGLFLUSHPROC, Flush, glFlush) \
    X(PFNGLCLEARPROC, Clear, glClear) \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor) \
    X(PFNGLCLEARDEPTHPROC, ClearDepth, glClearDepth) \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport) \
    X(PFNGLENABLEPROC, Enable, glEnable) \
    X(PFNGLDISABLEPROC, Disable, glDisable) \
    X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc) \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate) \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask) \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc) \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace) \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace) \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels) \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei) \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers) \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers) \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer) \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData) \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData) \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays) \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays) \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray) \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray, glDisableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer) \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor) \
    X(PFNGLVERTEXATTRIB4FVPROC, VertexAttrib4fv, glVertexAttrib4fv) \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader) \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource) \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader) \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv) \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog) \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader) \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram) \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader) \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation) \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram) \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv) \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog) \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram) \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram) \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation) \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i) \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f) \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f) \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv) \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv) \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv) \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures) \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures) \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture) \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture) \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D) \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri) \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap) \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers) \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers) \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D) \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers) \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers) \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer) \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage) \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer) \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements) \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced) \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays) \
    X(PFNGLSCISSORPROC, Scissor, glScissor)

#define SW_GL_DECLARE(type, name, symbol) extern type name;
SW_GL_FUNCTIONS(SW_GL_DECLARE)
#undef SW_GL_DECLARE

// Loads every entry point from the current context; false (the missing one logged) if any
// is absent. Safe to call again after a new context is made
bool Load();
bool IsLoaded();
// True when the calling thread has a current GL context
bool HasCurrentContext();

}  // namespace Engine::GL
